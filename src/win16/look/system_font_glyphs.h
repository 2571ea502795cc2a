// The pictures of the system font's characters: one 8 x 16 cell for each
// Windows ANSI character from the space (0x20) to 0xFF, one byte a row from
// the top, bit 7 the leftmost pixel. The characters 0x80-0x9F, which the
// font lacks, are blank.
#pragma once

#include <cstdint>

#include "gdi/system_font.h"

namespace win16::look {

inline constexpr unsigned first_glyph = 0x20;
inline constexpr unsigned glyph_count = 0x100 - first_glyph;

// The font's own strokes, one pixel wide (generated from an X11 font).
extern const std::uint8_t plain_glyphs[glyph_count][system_font_height];

// A row of the character's cell as the system font shows it: bold, each
// stroke doubled one pixel to the right within the cell. Control characters
// are blank.
inline std::uint8_t glyph_row(unsigned char c, int row)
{
    if (c < first_glyph || row < 0 || row >= system_font_height)
        return 0;
    const std::uint8_t plain = plain_glyphs[c - first_glyph][row];
    return static_cast<std::uint8_t>(plain | (plain >> 1));
}

}  // namespace win16::look
