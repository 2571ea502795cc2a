#include "look/menu.h"

#include <string_view>

#include "gdi/system_font.h"
#include "look/text.h"
#include "user/controls/controls.h"

namespace win16::look {

namespace {

void paint_check(Canvas& canvas, int x, int y, std::uint32_t colour)
{
    // A tick, two pixels thick.
    constexpr int tick[][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}};
    for (const auto& [dx, dy] : tick)
        canvas.fill({x + dx, y + dy, 1, 2}, colour);
}

}  // namespace

Rect row_rect(const MenuRow& row)
{
    return {row.rect.left, row.rect.top, row.rect.right - row.rect.left, row.rect.bottom - row.rect.top};
}

Image paint_menu(const std::vector<MenuItem>& items, const MenuLayout& layout, int highlighted)
{
    Image image;
    image.width = layout.width;
    image.height = layout.height;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, white);
    Canvas canvas(image);
    canvas.frame(canvas.bounds(), black);
    for (std::size_t index = 0; index < items.size() && index < layout.items.size(); ++index) {
        const MenuItem& item = items[index];
        const Rect r = row_rect(layout.items[index]);
        if (item.flags & MF_SEPARATOR) {
            canvas.fill({r.x + 1, r.y + r.height / 2, r.width - 2, 1}, black);
            continue;
        }
        const bool lit = static_cast<int>(index) == highlighted;
        std::uint32_t colour = lit ? white : black;
        if (item.flags & (MF_GRAYED | MF_DISABLED))
            colour = grey_text;
        if (lit)
            canvas.fill(r, highlight);
        Canvas row = canvas.part(r);
        const int y = (r.height - system_font_height) / 2;
        if (item.flags & MF_CHECKED)
            paint_check(row, 4, y + 3, colour);
        const std::string_view accelerator = menu_accelerator(item);
        draw_text(row, menu_check_margin, y, menu_label(item), colour);
        if (!accelerator.empty())
            draw_text(row, r.width - menu_right_margin - shown_text_width(accelerator), y, accelerator, colour);
    }
    return image;
}

}  // namespace win16::look
