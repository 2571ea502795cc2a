#include "look/icons.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "look/system_font_glyphs.h"
#include "user/icon.h"

namespace win16::look {

namespace {

constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t yellow = 0xFFFF00;
constexpr std::uint32_t blue = 0x0000FF;

// A disc filling the icon, with a black rim.
void disc(Canvas& canvas, std::uint32_t colour)
{
    constexpr double centre = (icon_size - 1) / 2.0;
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double distance = dx * dx + dy * dy;
            if (distance <= 15.5 * 15.5)
                canvas.pixel(x, y, distance >= 14.2 * 14.2 ? black : colour);
        }
}

// A character of the system font at twice its size, its strokes centred
// in the icon.
void big_character(Canvas& canvas, unsigned char c, std::uint32_t colour)
{
    int first = system_font_height;
    int last = -1;
    std::uint16_t columns = 0;
    for (int row = 0; row < system_font_height; ++row)
        if (const std::uint16_t bits = glyph_row(c, row)) {
            first = std::min(first, row);
            last = row;
            columns |= bits;
        }
    if (!columns)
        return;
    const int left_column = std::countl_zero(columns);
    const int ink_width = glyph_columns - left_column - std::countr_zero(columns);
    const int top = (icon_size - 2 * (last - first + 1)) / 2 - 2 * first;
    const int left = (icon_size - 2 * ink_width) / 2 - 2 * left_column;
    for (int row = first; row <= last; ++row) {
        const std::uint16_t bits = glyph_row(c, row);
        for (int column = 0; column < glyph_columns; ++column)
            if (bits & (0x8000 >> column))
                canvas.fill({left + 2 * column, top + 2 * row, 2, 2}, colour);
    }
}

void stop_sign(Canvas& canvas)
{
    disc(canvas, red);
    // A white cross, three pixels thick, corner to corner.
    for (int at = 9; at <= 22; ++at)
        for (int d = -1; d <= 1; ++d) {
            canvas.pixel(at + d, at, white);
            canvas.pixel(icon_size - 1 - at + d, at, white);
        }
}

void application_window(Canvas& canvas)
{
    canvas.fill({2, 4, 28, 24}, white);
    canvas.frame({2, 4, 28, 24}, black);
    canvas.fill({3, 5, 26, 4}, highlight);
    canvas.fill({2, 9, 28, 1}, black);
}

void draw_stock_icon(Canvas& canvas, UINT id)
{
    switch (id) {
    case 32513:  // IDI_HAND
        stop_sign(canvas);
        break;
    case 32514:  // IDI_QUESTION
        disc(canvas, white);
        big_character(canvas, '?', black);
        break;
    case 32515:  // IDI_EXCLAMATION
        disc(canvas, yellow);
        big_character(canvas, '!', black);
        break;
    case 32516:  // IDI_ASTERISK
        disc(canvas, white);
        big_character(canvas, 'i', blue);
        break;
    default:  // IDI_APPLICATION
        application_window(canvas);
        break;
    }
}

}  // namespace

bool draw_icon(Canvas& canvas, int x, int y, HICON icon)
{
    if (const Image* picture = icon_image(icon)) {
        canvas.picture(x, y, *picture);
        return true;
    }
    const UINT id = stock_icon_id(icon);
    if (!id)
        return false;
    Canvas cell = canvas.part({x, y, icon_size, icon_size});
    draw_stock_icon(cell, id);
    return true;
}

}  // namespace win16::look
