// The system font's metrics: a fixed cell of 8 x 16 pixels, as the VGA system
// font. Dialog units, the edit control's width limit and the front ends'
// drawing all measure text with these numbers.
#pragma once

#include <string_view>

namespace win16 {

inline constexpr int system_font_width = 8;
inline constexpr int system_font_height = 16;

// The width in pixels of a line of text in the system font.
int system_font_text_width(std::string_view text);

// Dialog units to pixels: four horizontal units to a character's width,
// eight vertical units to its height.
int dialog_units_to_x(int units);
int dialog_units_to_y(int units);

}  // namespace win16
