// A bare popup of the core (the open list of a drop-down list box, an open
// menu) as an override-redirect X window above its owner, with no frame;
// the pointer over it goes to the core in screen coordinates. An open menu
// holds the pointer and the keyboard of the display while it is up (a grab)
// and hands its keys to the core, which gives them to the menu.
#pragma once

#include "win16.h"
#include "x11/image_window.h"

namespace win16 {

class PopupWindow final : public ImageWindow {
public:
    // owner: the X window of the core window's owner, 0 for none.
    PopupWindow(HWND hwnd, unsigned long owner);
    ~PopupWindow() override;

    // Shows the core window as it is now: place and picture.
    void update();
    void place(const RECT& screen_rect);

    int handle(int event) override;

private:
    HWND m_hwnd;
    unsigned long m_owner;
    bool m_menu;
};

}  // namespace win16
