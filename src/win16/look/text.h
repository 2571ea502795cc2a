// Text in the system font: one line at a time, each character its own width
// across and 16 pixels down, only the strokes drawn (the background shows
// through).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gdi/system_font.h"
#include "look/canvas.h"

namespace win16::look {

// The row of a character's cell that an underline takes: one below the
// baseline, above the descenders' ends.
inline constexpr int underline_row = system_font_ascent + 1;

// Draws the line with its cell's top-left corner at (x, y), the character
// after a single '&' underlined and "&&" as '&'. Returns the width drawn.
int draw_text(Canvas&, int x, int y, std::string_view text, std::uint32_t colour);
// Draws the line as it is, '&' and all (what an edit box shows).
int draw_plain_text(Canvas&, int x, int y, std::string_view text, std::uint32_t colour);

}  // namespace win16::look
