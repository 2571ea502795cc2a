#include "x11/popup_window.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "look/paint_window.h"
#include "user/input.h"
#include "x11/window_properties.h"

namespace win16 {

PopupWindow::PopupWindow(HWND hwnd, unsigned long owner) : ImageWindow(0, 0, 1, 1), m_hwnd(hwnd), m_owner(owner)
{
    RECT rect {};
    GetWindowRect(hwnd, &rect);
    place(rect);
    border(0);
    set_override();
}

void PopupWindow::place(const RECT& screen_rect)
{
    Fl_Window::resize(screen_rect.left, screen_rect.top, screen_rect.right - screen_rect.left,
                      screen_rect.bottom - screen_rect.top);
}

void PopupWindow::update()
{
    show_image(look::paint_window(m_hwnd));
    if (shown())
        return;
    show();
    set_class(fl_xid(this));
    set_window_type(fl_xid(this), "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
    if (m_owner)
        set_owner(fl_xid(this), m_owner);
}

POINT PopupWindow::screen_point() const
{
    RECT rect {};
    GetWindowRect(m_hwnd, &rect);
    return POINT {rect.left + Fl::event_x(), rect.top + Fl::event_y()};
}

int PopupWindow::handle(int event)
{
    switch (event) {
    case FL_PUSH:
        if (Fl::event_button() == FL_LEFT_MOUSE)
            input::pointer(input::Pointer::press, screen_point(), m_hwnd);
        return 1;
    case FL_RELEASE:
        if (Fl::event_button() == FL_LEFT_MOUSE)
            input::pointer(input::Pointer::release, screen_point(), m_hwnd);
        return 1;
    case FL_DRAG:
    case FL_MOVE:
        input::pointer(input::Pointer::move, screen_point(), m_hwnd);
        return 1;
    case FL_ENTER:
        return 1;
    default:
        return ImageWindow::handle(event);
    }
}

}  // namespace win16
