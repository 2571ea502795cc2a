// The pictures of the system font's characters: for each character from the
// space (0x20) to 0xFF, 16 rows from the top of the cell, one 16-bit word a
// row, bit 15 the leftmost pixel at the character's origin. The strokes stay
// within the character's width and leave its last column blank.
#pragma once

#include <cstdint>

#include "gdi/system_font.h"

namespace win16::look {

inline constexpr int glyph_columns = 16;

// Generated from a bitmap font; the strokes are already bold.
extern const std::uint16_t glyph_rows[system_font_glyph_count][system_font_height];

// A row of the character's picture as the system font shows it; control
// characters show as the box.
inline std::uint16_t glyph_row(unsigned char c, int row)
{
    if (row < 0 || row >= system_font_height)
        return 0;
    return glyph_rows[system_font_glyph(c)][row];
}

}  // namespace win16::look
