// A dialog or message box of the core as a real X window: it shows what the
// look paints of the window and its controls, and turns the mouse and the
// keyboard into the core's simulated input, so the dialog manager handles
// them as it handles any other input.
#pragma once

#include <optional>

#include "win16.h"
#include "x11/image_window.h"

namespace win16 {

class DialogWindow final : public ImageWindow {
public:
    explicit DialogWindow(HWND hwnd);

    // Follows the core window: place, title and picture.
    void update();
    HWND hwnd() const { return m_hwnd; }
    // Gives the window the keyboard as soon as the server shows it.
    void take_keyboard() { m_focus_pending = true; }

    int handle(int event) override;

private:
    void repaint(bool active);
    // The control under a point of the client area (a dropped-down list
    // first, as it lies over the others), else the dialog itself.
    HWND target_at(int x, int y) const;
    POINT local_point(HWND target) const;
    int handle_key();

    HWND m_hwnd;
    bool m_with_caption;
    HWND m_captured = 0;  // where the button went down
    std::optional<POINT> m_drag_from;  // the caption's point being dragged
    bool m_focus_pending = true;
};

}  // namespace win16
