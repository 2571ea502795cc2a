// A top-level window of the core (a dialog, a message box) as a real X
// window: it shows what the look paints of the window and its controls, and
// hands the pointer and the keyboard to the core, which finds the control
// they are for. The frame and caption are its own: dragging the caption
// moves the window, a double click on the system menu box closes it.
#pragma once

#include <optional>

#include "win16.h"
#include "x11/image_window.h"

namespace win16 {

class DialogWindow final : public ImageWindow {
public:
    // A window of its own for the core window; owner is the X window of the
    // core window's owner (0 for none), which it stays above.
    DialogWindow(HWND hwnd, unsigned long owner);

    // Shows the core window as it is now: place, title, picture, active caption.
    void update();
    HWND hwnd() const { return m_hwnd; }
    // Puts the window where the core has its client area.
    void place(const RECT& client);
    // Gives the window the keyboard as soon as the server shows it.
    void take_keyboard() { m_focus_pending = true; }
    bool keyboard_pending() const { return m_focus_pending; }

    int handle(int event) override;
    void resize(int x, int y, int width, int height) override;

private:
    void repaint();
    // The event's point on the screen as the core places the window.
    POINT screen_point() const;
    bool in_client_area() const;

    HWND m_hwnd;
    unsigned long m_owner;
    bool m_with_caption;
    std::optional<POINT> m_drag_from;  // the caption's point being dragged
    bool m_focus_pending = true;
};

}  // namespace win16
