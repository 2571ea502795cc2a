#include "x11/popup_window.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <string>

#include "look/paint_window.h"
#include "user/input.h"
#include "user/popup_menu.h"
#include "x11/key_translation.h"
#include "x11/window_properties.h"

namespace win16 {

namespace {

POINT screen_point() { return POINT {static_cast<short>(Fl::event_x_root()), static_cast<short>(Fl::event_y_root())}; }

}  // namespace

PopupWindow::PopupWindow(HWND hwnd, unsigned long owner)
    : ImageWindow(0, 0, 1, 1), m_hwnd(hwnd), m_owner(owner), m_menu(hwnd == open_popup_menu())
{
    RECT rect {};
    GetWindowRect(hwnd, &rect);
    place(rect);
    border(0);
    set_override();
}

PopupWindow::~PopupWindow()
{
    if (Fl::grab() == this)
        Fl::grab(nullptr);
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
    // A name lets tools find the window; show() writes it, as FLTK names no
    // override-redirect window.
    char title[256] = "";
    if (GetWindowText(m_hwnd, title, sizeof title) > 0)
        set_title(title);
    show();
    const ::Window window = fl_xid(this);
    set_class(window);
    set_window_type(window, m_menu ? "_NET_WM_WINDOW_TYPE_POPUP_MENU" : "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
    if (m_owner)
        set_owner(window, m_owner);
    if (m_menu)
        Fl::grab(this);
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
    case FL_KEYBOARD:
    case FL_SHORTCUT:
        return m_menu ? pass_key_to_core() : ImageWindow::handle(event);
    default:
        return ImageWindow::handle(event);
    }
}

}  // namespace win16
