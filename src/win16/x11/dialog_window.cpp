#include "x11/dialog_window.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <string>

#include "look/paint_window.h"
#include "look/window_frame.h"
#include "user/input.h"
#include "x11/double_click.h"
#include "x11/key_translation.h"
#include "x11/window_properties.h"

namespace win16 {

namespace {

// Closing the window (the window manager's close, a double click on the
// system menu box) is what Escape is in a dialog.
void close_dialog(HWND hwnd) { PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0); }

void close_from_window_manager(Fl_Widget*, void* data) { close_dialog(static_cast<DialogWindow*>(data)->hwnd()); }

RECT client_rect(HWND hwnd)
{
    RECT rect {};
    GetWindowRect(hwnd, &rect);
    return rect;
}

std::string title_of(HWND hwnd)
{
    char title[256] = "";
    GetWindowText(hwnd, title, sizeof title);
    return title;
}

}  // namespace

// The window is the dialog's client area inside the frame and caption that
// the look draws, so it looks the same with any window manager or none; the
// client area stays where the dialog manager placed it.
DialogWindow::DialogWindow(HWND hwnd, unsigned long owner)
    : ImageWindow(0, 0, 1, 1),
      m_hwnd(hwnd),
      m_owner(owner),
      m_with_caption((static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & WS_CAPTION) == WS_CAPTION)
{
    place(client_rect(hwnd));
    border(0);
    callback(close_from_window_manager, this);
}

void DialogWindow::place(const RECT& client)
{
    Fl_Window::resize(client.left - look::client_left, client.top - look::client_top(m_with_caption),
                      look::framed_width(client.right - client.left),
                      look::framed_height(client.bottom - client.top, m_with_caption));
}

// Moved by the window manager or by its caption: the core hears of its new place.
void DialogWindow::resize(int x, int y, int width, int height)
{
    Fl_Window::resize(x, y, width, height);
    const RECT client = client_rect(m_hwnd);
    const int left = x + look::client_left;
    const int top = y + look::client_top(m_with_caption);
    if (left != client.left || top != client.top)
        MoveWindow(m_hwnd, left, top, client.right - client.left, client.bottom - client.top, FALSE);
}

void DialogWindow::update()
{
    set_title(title_of(m_hwnd));
    repaint();
    if (!shown()) {
        show();
        // A dialog of its owner, for the window manager.
        set_window_type(fl_xid(this), "_NET_WM_WINDOW_TYPE_DIALOG");
        if (m_owner)
            set_owner(fl_xid(this), m_owner);
        // The dialog's procedure draws what it draws itself (the About
        // box's logo) when it is first shown.
        PostMessage(m_hwnd, WM_PAINT, 0, 0);
    }
    // The active window takes the keyboard once the server shows it.
    if (m_focus_pending && shown()) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(fl_display, fl_xid(this), &attributes) && attributes.map_state == IsViewable) {
            XRaiseWindow(fl_display, fl_xid(this));
            ask_to_activate(fl_xid(this));
            m_focus_pending = false;
        }
    }
}

void DialogWindow::repaint()
{
    show_image(look::paint_framed(look::paint_window(m_hwnd), title_of(m_hwnd), m_with_caption,
                                  GetActiveWindow() == m_hwnd));
}

POINT DialogWindow::screen_point() const
{
    const RECT client = client_rect(m_hwnd);
    return POINT {client.left + Fl::event_x() - look::client_left,
                  client.top + Fl::event_y() - look::client_top(m_with_caption)};
}

bool DialogWindow::in_client_area() const
{
    const int x = Fl::event_x() - look::client_left;
    const int y = Fl::event_y() - look::client_top(m_with_caption);
    const RECT client = client_rect(m_hwnd);
    return x >= 0 && y >= 0 && x < client.right - client.left && y < client.bottom - client.top;
}

int DialogWindow::handle(int event)
{
    switch (event) {
    case FL_FOCUS:
        // The window manager gave it the keyboard: it is the active window now.
        if (IsWindowEnabled(m_hwnd) && GetActiveWindow() != m_hwnd)
            SetActiveWindow(m_hwnd);
        return 1;
    case FL_PUSH: {
        if (Fl::event_button() != FL_LEFT_MOUSE)
            return 1;
        const bool caption_area = m_with_caption && !in_client_area() && Fl::event_y() < look::client_top(true);
        if (caption_area && IsWindowEnabled(m_hwnd)) {
            SetActiveWindow(m_hwnd);
            if (look::system_box_rect().contains(Fl::event_x(), Fl::event_y())) {
                if (is_double_click())
                    close_dialog(m_hwnd);
            } else if (look::caption_rect(w() - 2 * look::frame_width).contains(Fl::event_x(), Fl::event_y())) {
                m_drag_from = POINT {Fl::event_x(), Fl::event_y()};
            }
            return 1;
        }
        input::pointer(input::Pointer::press, screen_point(), m_hwnd);
        return 1;
    }
    case FL_DRAG:
        // Moved by its caption, as the window manager would move it.
        if (m_drag_from)
            position(Fl::event_x_root() - m_drag_from->x, Fl::event_y_root() - m_drag_from->y);
        else
            input::pointer(input::Pointer::move, screen_point(), m_hwnd);
        return 1;
    case FL_ENTER:
        return 1;  // so that moves over it come as FL_MOVE
    case FL_MOVE:
        input::pointer(input::Pointer::move, screen_point(), m_hwnd);
        return 1;
    case FL_RELEASE:
        if (Fl::event_button() == FL_LEFT_MOUSE && !m_drag_from)
            input::pointer(input::Pointer::release, screen_point(), m_hwnd);
        m_drag_from.reset();
        return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
        // Keys no widget took (Escape among them) belong to the dialog manager.
        return pass_key_to_core();
    default:
        return ImageWindow::handle(event);
    }
}

}  // namespace win16
