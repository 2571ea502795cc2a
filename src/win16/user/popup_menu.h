// A popup menu: a window of its own above its owner, under the rectangle on
// the screen that opened it, or above that when the screen has no room
// below. While it is up it holds the pointer (the capture) and the keyboard:
// the arrows move the highlight (over separators), Enter or a release on an
// item chooses it, an item's letter chooses it, Escape or a press elsewhere
// closes the menu. A chosen item that is not greyed is posted to the owner as
// WM_SYSCOMMAND. A press on the opener within the double-click time of the
// menu's opening is the second click of a double click: the menu closes and
// the owner is restored (SC_RESTORE). WM_CANCELMODE (its owner disabled,
// hidden or going) closes it. One menu is open at a time.
#pragma once

#include <vector>

#include "user/menu.h"
#include "user/menu_layout.h"
#include "win16.h"

namespace win16 {

inline constexpr char popup_menu_class_name[] = "#32768";

// Opens the window's system menu, prepared for its state, the owner hearing
// WM_INITMENU and WM_INITMENUPOPUP first; a menu open before closes. The
// menu's window; 0 when the owner has no system menu.
HWND open_system_menu(HWND owner, const RECT& opener);
// The open menu's window; 0 for none.
HWND open_popup_menu();
void close_popup_menu();

// What an open menu shows, for the look to paint it; null for any window
// that is not the open menu.
struct PopupMenuView {
    std::vector<MenuItem> items;
    MenuLayout layout;
    int highlighted = -1;
};
const PopupMenuView* popup_menu_view(HWND);

}  // namespace win16
