// Text as a JavaScript string literal, for scripts that other programs run.
#pragma once

#include <string>
#include <string_view>

namespace win16::desktop {

// text (UTF-8) in double quotes, with every character that could end the
// literal or the line escaped: the quote, the backslash, control characters
// and the two Unicode line separators.
std::string js_string_literal(std::string_view text);

}  // namespace win16::desktop
