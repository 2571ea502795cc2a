#include "look/menu.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "gdi/system_font.h"
#include "look/text.h"
#include "user/controls/controls.h"

namespace win16::look {

namespace {

constexpr int item_height = system_font_height + 2;
constexpr int separator_height = 8;
constexpr int check_margin = 16;  // room for a check mark before the text
constexpr int right_margin = 16;
constexpr int accelerator_gap = 24;

// The item's label and its accelerator text, split at the tab.
std::pair<std::string_view, std::string_view> parts_of(const MenuItem& item)
{
    const std::string_view text = item.text;
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

bool is_separator(const MenuItem& item) { return (item.flags & MF_SEPARATOR) != 0; }

void paint_check(Canvas& canvas, int x, int y, std::uint32_t colour)
{
    // A tick, two pixels thick.
    constexpr int tick[][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}};
    for (const auto& [dx, dy] : tick)
        canvas.fill({x + dx, y + dy, 1, 2}, colour);
}

}  // namespace

MenuLayout layout_menu(const std::vector<MenuItem>& items)
{
    MenuLayout layout;
    int label_width = 0;
    int accelerator_width = 0;
    for (const MenuItem& item : items) {
        const auto [label, accelerator] = parts_of(item);
        label_width = std::max(label_width, shown_text_width(label));
        accelerator_width = std::max(accelerator_width, shown_text_width(accelerator));
    }
    const int inner = check_margin + label_width + (accelerator_width ? accelerator_gap + accelerator_width : 0)
                    + right_margin;
    int y = 1;
    for (const MenuItem& item : items) {
        const int height = is_separator(item) ? separator_height : item_height;
        layout.items.push_back({{1, y, inner, height}, is_separator(item)});
        y += height;
    }
    layout.width = inner + 2;
    layout.height = y + 1;
    return layout;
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
        const Rect& r = layout.items[index].rect;
        if (is_separator(item)) {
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
        const auto [label, accelerator] = parts_of(item);
        draw_text(row, check_margin, y, label, colour);
        if (!accelerator.empty())
            draw_text(row, r.width - right_margin - shown_text_width(accelerator), y, accelerator, colour);
    }
    return image;
}

int menu_item_at(const MenuLayout& layout, POINT point)
{
    for (std::size_t index = 0; index < layout.items.size(); ++index)
        if (layout.items[index].rect.contains(point.x, point.y))
            return layout.items[index].separator ? -1 : static_cast<int>(index);
    return -1;
}

int menu_item_with_mnemonic(const std::vector<MenuItem>& items, char letter)
{
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (std::size_t index = 0; index < items.size(); ++index)
        if (wanted && mnemonic_of(items[index].text) == wanted)
            return static_cast<int>(index);
    return -1;
}

}  // namespace win16::look
