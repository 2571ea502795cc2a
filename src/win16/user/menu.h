// Menus: items with flags, ids and texts, and the standard system menu.
#pragma once

#include <string>
#include <vector>

#include "win16.h"

namespace win16 {

struct MenuItem {
    UINT flags = MF_STRING;  // MF_SEPARATOR, MF_GRAYED, MF_CHECKED ...
    UINT id = 0;
    std::string text;
};

// A new menu holding the standard system menu of a window.
HMENU make_system_menu();
void destroy_menu(HMENU);
// The items of a menu, or null for a bad handle.
const std::vector<MenuItem>* menu_items(HMENU);

// Greys the system menu's standard items that do not apply to the window's
// state (an icon cannot be sized or minimised), as before it is shown.
void prepare_system_menu(HWND);

}  // namespace win16
