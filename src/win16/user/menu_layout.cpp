#include "user/menu_layout.h"

#include <algorithm>
#include <cctype>

#include "user/controls/controls.h"

namespace win16 {

namespace {

bool is_separator(const MenuItem& item) { return (item.flags & MF_SEPARATOR) != 0; }

}  // namespace

std::string_view menu_label(const MenuItem& item)
{
    return std::string_view(item.text).substr(0, item.text.find('\t'));
}

std::string_view menu_accelerator(const MenuItem& item)
{
    const std::size_t tab = item.text.find('\t');
    return tab == std::string::npos ? std::string_view() : std::string_view(item.text).substr(tab + 1);
}

MenuLayout layout_menu(const std::vector<MenuItem>& items)
{
    MenuLayout layout;
    int label_width = 0;
    int accelerator_width = 0;
    for (const MenuItem& item : items) {
        label_width = std::max(label_width, shown_text_width(menu_label(item)));
        accelerator_width = std::max(accelerator_width, shown_text_width(menu_accelerator(item)));
    }
    const int inner = menu_check_margin + label_width
                    + (accelerator_width ? menu_accelerator_gap + accelerator_width : 0) + menu_right_margin;
    int y = 1;
    for (const MenuItem& item : items) {
        const int height = is_separator(item) ? menu_separator_height : menu_item_height;
        layout.items.push_back({RECT {1, y, 1 + inner, y + height}, is_separator(item)});
        y += height;
    }
    layout.width = inner + 2;
    layout.height = y + 1;
    return layout;
}

int menu_item_at(const MenuLayout& layout, POINT point)
{
    for (std::size_t index = 0; index < layout.items.size(); ++index)
        if (PtInRect(&layout.items[index].rect, point))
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

}  // namespace win16
