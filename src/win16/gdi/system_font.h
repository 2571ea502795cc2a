// The system font's metrics: a proportional bold sans-serif face 16 pixels
// high, 13 of them above the baseline, with a width for each Windows ANSI
// character (code page 1252). Control characters, and the codes the code
// page leaves undefined, show as a box (the glyph of 0x7F). Dialog units,
// the edit control's width limit and the front ends' drawing all measure
// text with these numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {

inline constexpr int system_font_height = 16;
inline constexpr int system_font_ascent = 13;
// The dialog base units Windows gives for the VGA system font: a width of 8
// pixels (four horizontal dialog units) and the font's height (eight
// vertical units).
inline constexpr int dialog_base_width = 8;
inline constexpr int dialog_base_height = system_font_height;

inline constexpr unsigned system_font_first_char = 0x20;
inline constexpr unsigned system_font_glyph_count = 0x100 - system_font_first_char;
inline constexpr unsigned char system_font_box_char = 0x7F;

// The advance widths in pixels from the space to 0xFF (generated).
extern const std::uint8_t system_font_widths[system_font_glyph_count];

// The index into the font's tables of the glyph a character shows as.
constexpr unsigned system_font_glyph(unsigned char c)
{
    return (c < system_font_first_char ? system_font_box_char : c) - system_font_first_char;
}

inline int system_font_char_width(unsigned char c) { return system_font_widths[system_font_glyph(c)]; }
// The width in pixels of a line of text in the system font.
int system_font_text_width(std::string_view text);
// How many characters from the start of the text fit in width pixels.
std::size_t system_font_fit(std::string_view text, int width);
// The character boundary nearest to x pixels from the start of the text.
std::size_t system_font_boundary_at(std::string_view text, int x);
// Text broken into lines no wider than width where it can be: at each '\n',
// and between words where a line would grow too wide, as measure finds them
// (a control's label measures as it shows). A word wider than the line stays
// whole on a line of its own.
using TextMeasure = int (*)(std::string_view);
std::vector<std::string> system_font_wrap(std::string_view text, int width,
                                          TextMeasure measure = system_font_text_width);

// Dialog units to pixels, in the dialog base units.
int dialog_units_to_x(int units);
int dialog_units_to_y(int units);

}  // namespace win16
