// The system font's metrics: a fixed cell of 8 x 16 pixels, as the VGA system
// font. Dialog units, the edit control's width limit and the front ends'
// drawing all measure text with these numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win16 {

inline constexpr int system_font_width = 8;
inline constexpr int system_font_height = 16;

// The width in pixels of a line of text in the system font.
int system_font_text_width(std::string_view text);
// Text broken into lines no wider than width where it can be: at each '\n',
// and between words where a line would grow too wide. A word wider than the
// line stays whole on a line of its own.
std::vector<std::string> system_font_wrap(std::string_view text, int width);

// Dialog units to pixels: four horizontal units to a character's width,
// eight vertical units to its height.
int dialog_units_to_x(int units);
int dialog_units_to_y(int units);

}  // namespace win16
