#include "look/text.h"

#include "gdi/system_font.h"
#include "look/system_font_glyphs.h"

namespace win16::look {

namespace {

// Draws the character at (x, y) and returns its advance width.
int draw_glyph(Canvas& canvas, int x, int y, unsigned char c, std::uint32_t colour)
{
    for (int row = 0; row < system_font_height; ++row) {
        const std::uint16_t bits = glyph_row(c, row);
        for (int column = 0; bits && column < glyph_columns; ++column)
            if (bits & (0x8000 >> column))
                canvas.pixel(x + column, y + row, colour);
    }
    return system_font_char_width(c);
}

}  // namespace

int draw_text(Canvas& canvas, int x, int y, std::string_view text, std::uint32_t colour)
{
    int at_x = x;
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool underlined = false;
        if (text[at] == '&' && at + 1 < text.size()) {
            ++at;
            underlined = text[at] != '&';
        }
        const int width = draw_glyph(canvas, at_x, y, static_cast<unsigned char>(text[at]), colour);
        if (underlined)
            canvas.fill({at_x, y + underline_row, width, 1}, colour);
        at_x += width;
    }
    return at_x - x;
}

int draw_plain_text(Canvas& canvas, int x, int y, std::string_view text, std::uint32_t colour)
{
    int at_x = x;
    for (const char c : text)
        at_x += draw_glyph(canvas, at_x, y, static_cast<unsigned char>(c), colour);
    return at_x - x;
}

}  // namespace win16::look
