#include "look/text.h"

#include "gdi/system_font.h"
#include "look/system_font_glyphs.h"
#include "user/controls/controls.h"

namespace win16::look {

namespace {

// The row of the cell that the underline of a mnemonic takes: just below the
// baseline, above the descenders' ends.
constexpr int underline_row = 14;

void draw_glyph(Canvas& canvas, int x, int y, unsigned char c, std::uint32_t colour)
{
    for (int row = 0; row < system_font_height; ++row) {
        const std::uint8_t bits = glyph_row(c, row);
        for (int column = 0; column < system_font_width; ++column)
            if (bits & (0x80 >> column))
                canvas.pixel(x + column, y + row, colour);
    }
}

}  // namespace

int shown_text_width(std::string_view text) { return system_font_text_width(shown_label(text)); }

int draw_text(Canvas& canvas, int x, int y, std::string_view text, std::uint32_t colour)
{
    int at_x = x;
    for (std::size_t at = 0; at < text.size(); ++at) {
        bool underlined = false;
        if (text[at] == '&' && at + 1 < text.size()) {
            ++at;
            underlined = text[at] != '&';
        }
        draw_glyph(canvas, at_x, y, static_cast<unsigned char>(text[at]), colour);
        if (underlined)
            canvas.fill({at_x, y + underline_row, system_font_width, 1}, colour);
        at_x += system_font_width;
    }
    return at_x - x;
}

int draw_plain_text(Canvas& canvas, int x, int y, std::string_view text, std::uint32_t colour)
{
    for (std::size_t at = 0; at < text.size(); ++at)
        draw_glyph(canvas, x + static_cast<int>(at) * system_font_width, y, static_cast<unsigned char>(text[at]),
                   colour);
    return system_font_text_width(text);
}

}  // namespace win16::look
