/*
 * Builds the literal in one pass over the bytes, copying whatever needs no escape, so UTF-8
 * sequences other than the two line separators come through unchanged.
 */
#include "desktop/js_string.h"

#include <cstdio>

namespace win16::desktop {

std::string js_string_literal(std::string_view text)
{
    std::string literal = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up are not negative and taken for control characters
        // below.
        const auto c = static_cast<unsigned char>(text[i]);
        // U+2028 and U+2029 (E2 80 A8, E2 80 A9) end a line in older JavaScript.
        if (c == 0xE2 && text.substr(i + 1, 1) == "\x80" && i + 2 < text.size() &&
            (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            literal += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else if (c == '"' || c == '\\') {
            literal += '\\';
            literal += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
            literal += escaped;
        } else {
            literal += static_cast<char>(c);
        }
    }
    return literal + "\"";
}

}  // namespace win16::desktop
