// Where the items of a popup menu lie: one line of the system font each
// inside a one-pixel border, a thin band for a separator, wide enough for
// the longest label and the longest accelerator text (after a '\t').
#pragma once

#include <string_view>
#include <vector>

#include "gdi/system_font.h"
#include "user/menu.h"
#include "win16.h"

namespace win16 {

inline constexpr int menu_item_height = system_font_height + 2;
inline constexpr int menu_separator_height = 8;
inline constexpr int menu_check_margin = 16;  // room for a check mark before the text
inline constexpr int menu_right_margin = 16;
inline constexpr int menu_accelerator_gap = 24;

struct MenuRow {
    RECT rect {};  // in the menu's coordinates
    bool separator = false;
};

struct MenuLayout {
    int width = 0;  // the whole menu, border included
    int height = 0;
    std::vector<MenuRow> items;  // one for each item, separators too
};

// An item's label, and its accelerator text after the tab (empty for none).
std::string_view menu_label(const MenuItem&);
std::string_view menu_accelerator(const MenuItem&);

MenuLayout layout_menu(const std::vector<MenuItem>&);
// The index of the item under the point (menu coordinates); -1 for none or
// a separator.
int menu_item_at(const MenuLayout&, POINT);
// The index of the first item whose '&' letter is the letter (any case); -1 for none.
int menu_item_with_mnemonic(const std::vector<MenuItem>&, char letter);

}  // namespace win16
