// A bare popup of the core (the open list of a drop-down list box) as an
// override-redirect X window above its owner: no frame, no keyboard of its
// own; the pointer over it goes to the core in screen coordinates.
#pragma once

#include "win16.h"
#include "x11/image_window.h"

namespace win16 {

class PopupWindow final : public ImageWindow {
public:
    // owner: the X window of the core window's owner, 0 for none.
    PopupWindow(HWND hwnd, unsigned long owner);

    // Shows the core window as it is now: place and picture.
    void update();
    void place(const RECT& screen_rect);

    int handle(int event) override;

private:
    POINT screen_point() const;

    HWND m_hwnd;
    unsigned long m_owner;
};

}  // namespace win16
