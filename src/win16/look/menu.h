// Popup menus in the Windows 3.1 look: white with a black border, an item a
// line in the system font, separators as thin lines, the highlighted item
// white on the highlight colour, greyed items in grey, accelerator texts
// (after a '\t') right-aligned. Where the items lie is the core's
// (user/menu_layout.h).
#pragma once

#include <vector>

#include "gdi/dib.h"
#include "look/canvas.h"
#include "user/menu.h"
#include "user/menu_layout.h"

namespace win16::look {

// The menu with the item at index highlighted (-1: none).
Image paint_menu(const std::vector<MenuItem>&, const MenuLayout&, int highlighted);
// An item's place in the menu's picture.
Rect row_rect(const MenuRow&);

}  // namespace win16::look
