// The iconic main window as an icon on the desktop: its picture with its
// title's letters under it over the wallpaper, at the bottom left of the
// desktop, kept below other windows, on every desktop and out of the task
// bar, movable by dragging. A click opens the system
// menu, a double click restores (SC_RESTORE), Alt+Space or the menu key
// opens the menu from the keyboard and Enter restores; files dropped on it
// reach the window as WM_DROPFILES while it accepts them. While the window is
// disabled (a dialog of the program is up) the icon takes no input.
#pragma once

#include <cstdint>
#include <string>

#include "look/desktop_icon.h"
#include "win16.h"
#include "x11/image_window.h"

namespace win16 {

class DesktopIcon final : public ImageWindow {
public:
    DesktopIcon(HWND hwnd, std::uint32_t desktop_colour);

    // Follows the core window's title and state, and whether its menu is open.
    void update();
    HWND hwnd() const { return m_hwnd; }

    int handle(int event) override;

private:
    void open_menu();
    bool menu_is_open() const;
    void follow_pointer();
    void keep_on_desktop();

    HWND m_hwnd;
    std::uint32_t m_desktop_colour;
    look::IconLook m_look;
    // What the window's shape was last made for.
    std::size_t m_shape_size = 0;
    bool m_shaped_selected = false;
    std::string m_shaped_title;
    // Dragging: where the press was, relative to the window and to the
    // screen, and whether it has moved far enough to be a drag rather than a
    // click.
    int m_press_x = 0;
    int m_press_y = 0;
    int m_press_root_x = 0;
    int m_press_root_y = 0;
    bool m_pressed = false;
    bool m_dragging = false;
};

}  // namespace win16
