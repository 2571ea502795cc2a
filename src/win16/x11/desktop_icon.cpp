#include "x11/desktop_icon.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "x11/double_click.h"
#include "x11/drop_target.h"

namespace win16 {

namespace {

// How far the pointer may move with the button down and still click.
constexpr int drag_threshold = 3;

// The space the icon's cell needs from the bottom left corner of the work area.
POINT bottom_left(const look::IconLook& look)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Fl::screen_work_area(x, y, width, height, 0);
    return POINT {static_cast<short>(x), static_cast<short>(y + height - look.height)};
}

Atom atom(const char* name) { return XInternAtom(fl_display, name, False); }

// Asks the window manager to keep a window in a state (EWMH): the property
// for the manager that reads it as the window maps, and the request for one
// that manages it already.
void add_state(::Window window, const char* state)
{
    const Atom wm_state = atom("_NET_WM_STATE");
    const Atom value = atom(state);
    XChangeProperty(fl_display, window, wm_state, XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = wm_state;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] = static_cast<long>(value);
    event.xclient.data.l[3] = 1;  // from a normal application
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

DesktopIcon::DesktopIcon(HWND hwnd, std::uint32_t desktop_colour)
    : ImageWindow(0, 0, 1, 1), m_hwnd(hwnd), m_desktop_colour(desktop_colour), m_look(look::layout_desktop_icon(hwnd))
{
    border(0);
    const POINT corner = bottom_left(m_look);
    position(corner.x, corner.y);
}

void DesktopIcon::update()
{
    if (m_menu && !m_menu->is_open())
        m_menu.reset();
    const bool selected = m_menu != nullptr || Fl::focus() == this;
    m_look = look::layout_desktop_icon(m_hwnd);
    char title[256] = "";
    GetWindowText(m_hwnd, title, sizeof title);
    if (!label() || std::string(title) != label())
        copy_label(title);
    show_image(look::paint_desktop_icon(m_hwnd, m_look, selected, m_desktop_colour));
    if (!shown()) {
        show();
        keep_on_desktop();
        announce_drop_target(*this);
    }
}

// Below other windows, out of the task bar and the pager, on every desktop;
// and shaped to the picture and the title, so the wallpaper shows around them.
// Called right after show(), so the properties reach the server with the
// request to map the window, before a window manager reads them.
void DesktopIcon::keep_on_desktop()
{
    const ::Window window = fl_xid(this);
    const Atom type = atom("_NET_WM_WINDOW_TYPE_UTILITY");
    XChangeProperty(fl_display, window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    for (const char* state : {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                              "_NET_WM_STATE_STICKY"})
        add_state(window, state);
    XRectangle parts[2] = {
        {static_cast<short>(m_look.icon.x), static_cast<short>(m_look.icon.y),
         static_cast<unsigned short>(m_look.icon.width), static_cast<unsigned short>(m_look.icon.height)},
        {static_cast<short>(m_look.title.x), static_cast<short>(m_look.title.y),
         static_cast<unsigned short>(m_look.title.width), static_cast<unsigned short>(m_look.title.height)},
    };
    XShapeCombineRectangles(fl_display, window, ShapeBounding, 0, 0, parts, 2, ShapeSet, Unsorted);
}

// Once the pointer has gone further than a click's slack from the press, the
// icon follows it, keeping the point that was pressed under it.
void DesktopIcon::follow_pointer()
{
    if (std::abs(Fl::event_x_root() - m_press_root_x) > drag_threshold ||
        std::abs(Fl::event_y_root() - m_press_root_y) > drag_threshold)
        m_dragging = true;
    if (m_dragging)
        position(Fl::event_x_root() - m_press_x, Fl::event_y_root() - m_press_y);
}

void DesktopIcon::open_menu()
{
    m_menu = std::make_unique<PopupMenu>(m_hwnd, look::Rect {x(), y(), w(), h()});
}

int DesktopIcon::handle(int event)
{
    // While a dialog of the program is up its main window takes no input:
    // a click only rings the bell, and nothing can be dropped.
    if (!IsWindowEnabled(m_hwnd)) {
        if (event == FL_PUSH)
            MessageBeep(0);
        return event == FL_PUSH || event == FL_RELEASE || event == FL_KEYBOARD || event == FL_SHORTCUT
            ? 1
            : ImageWindow::handle(event);
    }
    if (const int dropped = handle_drop_event(m_hwnd, event))
        return dropped;
    switch (event) {
    case FL_PUSH:
        if (Fl::event_button() != FL_LEFT_MOUSE)
            return 1;
        take_focus();
        m_press_x = Fl::event_x();
        m_press_y = Fl::event_y();
        m_press_root_x = Fl::event_x_root();
        m_press_root_y = Fl::event_y_root();
        m_pressed = true;
        m_dragging = false;
        return 1;
    case FL_DRAG:
        if (m_pressed)
            follow_pointer();
        return 1;
    case FL_RELEASE:
        // The release of a press that the open menu took (and handled) is not a click.
        if (Fl::event_button() != FL_LEFT_MOUSE || !std::exchange(m_pressed, false))
            return 1;
        // Motion may come only with the release when the pointer moves fast.
        follow_pointer();
        if (m_dragging)
            return 1;
        if (is_double_click()) {
            m_menu.reset();
            PostMessage(m_hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        } else {
            open_menu();
        }
        return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
        if ((Fl::event_key() == ' ' && Fl::event_state(FL_ALT)) || Fl::event_key() == FL_Menu) {
            open_menu();
            return 1;
        }
        if (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) {
            PostMessage(m_hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
            return 1;
        }
        return 0;
    default:
        return ImageWindow::handle(event);
    }
}

}  // namespace win16
