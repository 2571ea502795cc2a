#include "x11/dialog_window.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "look/paint_window.h"
#include "look/window_frame.h"
#include "user/dialog.h"
#include "user/input.h"
#include "user/window_table.h"
#include "x11/double_click.h"
#include "x11/key_translation.h"

namespace win16 {

namespace {

const Window& window_of(HWND hwnd) { return *find_window(hwnd); }

unsigned modifiers_now()
{
    unsigned modifiers = input::no_modifier;
    if (Fl::event_state(FL_SHIFT))
        modifiers |= input::shift;
    if (Fl::event_state(FL_CTRL))
        modifiers |= input::control;
    if (Fl::event_state(FL_ALT))
        modifiers |= input::alt;
    return modifiers;
}

// Closing the window (the window manager's close, a double click on the
// system menu box) is what Escape is in a dialog.
void close_dialog(HWND hwnd) { PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0); }

void close_from_window_manager(Fl_Widget*, void* data) { close_dialog(static_cast<DialogWindow*>(data)->hwnd()); }

}  // namespace

// The window is the dialog's client area inside the frame and caption that
// the look draws, so it looks the same with any window manager or none; the
// client area stays where the dialog manager placed it.
DialogWindow::DialogWindow(HWND hwnd)
    : ImageWindow(0, 0, 1, 1),
      m_hwnd(hwnd),
      m_with_caption((window_of(hwnd).style & WS_CAPTION) == WS_CAPTION)
{
    const Window& window = window_of(hwnd);
    resize(window.x - look::client_left, window.y - look::client_top(m_with_caption),
           look::framed_width(window.width), look::framed_height(window.height, m_with_caption));
    border(0);
    callback(close_from_window_manager, this);
}

void DialogWindow::update()
{
    const Window& window = window_of(m_hwnd);
    if (!label() || window.title != label())
        copy_label(window.title.c_str());
    // Active, as on the real system, is the dialog that holds the focus.
    repaint(dialog_of(GetFocus()) == m_hwnd);
    if (!shown()) {
        show();
        // The dialog's procedure draws what it draws itself (the About
        // box's logo) when it is first shown.
        PostMessage(m_hwnd, WM_PAINT, 0, 0);
    }
    // A new dialog takes the keyboard once the server shows it.
    if (m_focus_pending && shown()) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(fl_display, fl_xid(this), &attributes) && attributes.map_state == IsViewable) {
            XSetInputFocus(fl_display, fl_xid(this), RevertToParent, CurrentTime);
            m_focus_pending = false;
        }
    }
}

void DialogWindow::repaint(bool active)
{
    show_image(look::paint_framed(look::paint_window(m_hwnd), window_of(m_hwnd).title, m_with_caption, active));
}

HWND DialogWindow::target_at(int x, int y) const
{
    const Dialog* dialog = find_dialog(m_hwnd);
    if (!dialog)
        return m_hwnd;
    for (HWND item : dialog->items)
        if (look::dropped_list_rect(item).contains(x, y))
            return item;
    for (HWND item : dialog->items) {
        const Window* control = find_window(item);
        if (control && control->visible && look::place_of(*control).contains(x, y))
            return item;
    }
    return m_hwnd;
}

POINT DialogWindow::local_point(HWND target) const
{
    POINT point {static_cast<short>(Fl::event_x() - look::client_left),
                 static_cast<short>(Fl::event_y() - look::client_top(m_with_caption))};
    if (target != m_hwnd) {
        const Window& control = window_of(target);
        point.x = static_cast<short>(point.x - control.x);
        point.y = static_cast<short>(point.y - control.y);
    }
    return point;
}

int DialogWindow::handle_key()
{
    const int key = Fl::event_key();
    const unsigned modifiers = modifiers_now();
    if (types_text(key) && !(modifiers & (input::control | input::alt))) {
        input::type_text(ansi_of_utf8(std::string_view(Fl::event_text(), Fl::event_length())));
        return 1;
    }
    if (const auto virtual_key = virtual_key_of(key)) {
        input::press_key(*virtual_key, modifiers);
        return 1;
    }
    return 0;
}

int DialogWindow::handle(int event)
{
    switch (event) {
    case FL_PUSH: {
        if (Fl::event_button() != FL_LEFT_MOUSE)
            return 1;
        take_focus();
        if (m_with_caption && look::system_box_rect().contains(Fl::event_x(), Fl::event_y())) {
            if (is_double_click())
                close_dialog(m_hwnd);
            return 1;
        }
        if (m_with_caption && look::caption_rect(w() - 2 * look::frame_width).contains(Fl::event_x(), Fl::event_y())) {
            m_drag_from = POINT {static_cast<short>(Fl::event_x()), static_cast<short>(Fl::event_y())};
            return 1;
        }
        m_captured = target_at(Fl::event_x() - look::client_left, Fl::event_y() - look::client_top(m_with_caption));
        if (is_double_click())
            input::second_mouse_down(m_captured, local_point(m_captured));
        else
            input::mouse_down(m_captured, local_point(m_captured));
        return 1;
    }
    case FL_DRAG:
        // Moved by its caption, as the window manager would move it.
        if (m_drag_from)
            position(Fl::event_x_root() - m_drag_from->x, Fl::event_y_root() - m_drag_from->y);
        return 1;
    case FL_RELEASE:
        if (m_captured && find_window(m_captured))
            input::mouse_up(m_captured, local_point(m_captured));
        m_captured = 0;
        m_drag_from.reset();
        return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
        // Keys no widget took (Escape among them) belong to the dialog manager.
        return handle_key();
    default:
        return ImageWindow::handle(event);
    }
}

}  // namespace win16
