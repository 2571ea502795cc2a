// Popup menus in the Windows 3.1 look: white with a black border, an item a
// line in the system font, separators as thin lines, the highlighted item
// white on the highlight colour, greyed items in grey, accelerator texts
// (after a '\t') right-aligned.
#pragma once

#include <vector>

#include "gdi/dib.h"
#include "look/canvas.h"
#include "user/menu.h"
#include "win16.h"

namespace win16::look {

struct MenuRow {
    Rect rect;
    bool separator = false;
};

struct MenuLayout {
    int width = 0;  // the whole menu, border included
    int height = 0;
    std::vector<MenuRow> items;  // one for each item, separators too
};

MenuLayout layout_menu(const std::vector<MenuItem>&);
// The menu with the item at index highlighted (-1: none).
Image paint_menu(const std::vector<MenuItem>&, const MenuLayout&, int highlighted);
// The index of the item under the point (menu coordinates); -1 for none or
// a separator.
int menu_item_at(const MenuLayout&, POINT);
// The index of the first item whose '&' letter is the letter (any case); -1 for none.
int menu_item_with_mnemonic(const std::vector<MenuItem>&, char letter);

}  // namespace win16::look
