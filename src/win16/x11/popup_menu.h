// A window's system menu, popped up beside its desktop icon: a window of its
// own that holds the pointer and the keyboard until an item is chosen or the
// menu is dismissed, as a Windows 3.1 menu does. Arrows move the highlight
// (over separators), Enter or a click chooses, an item's letter chooses it,
// Escape or a click elsewhere closes. A chosen item that is not greyed is
// posted to the owner as WM_SYSCOMMAND. The second click of a double click on
// the icon that opened it closes it and restores the owner (SC_RESTORE).
#pragma once

#include <vector>

#include "look/menu.h"
#include "user/menu.h"
#include "x11/image_window.h"

namespace win16 {

class PopupMenu final : public ImageWindow {
public:
    // Opens the owner's system menu under the opener (screen coordinates),
    // or above it when it would not fit below (icons live at the bottom of
    // the screen).
    PopupMenu(HWND owner, const look::Rect& opener);
    ~PopupMenu() override;

    int handle(int event) override;
    // Whether it is still up; a closed menu is deleted by its opener.
    bool is_open() const { return m_open; }
    void close();

private:
    void highlight(int index);
    void move_highlight(int step);
    void choose(int index);

    HWND m_owner;
    look::Rect m_opener;
    std::vector<MenuItem> m_items;
    look::MenuLayout m_layout;
    int m_highlighted = -1;
    bool m_open = true;
};

}  // namespace win16
