#include "x11/desktop_icon.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "user/popup_menu.h"
#include "x11/double_click.h"
#include "x11/drop_target.h"
#include "x11/window_properties.h"

namespace win16 {

namespace {

// How far the pointer may move with the button down and still click.
constexpr int drag_threshold = 3;

// Where the icon's cell goes: the bottom left corner of the monitor that
// holds the lowest point of the desktop (the leftmost such monitor), inside
// the work area where that monitor holds the work area's bottom.
POINT bottom_left(const look::IconLook& look)
{
    int best = 0;
    int left = 0, top = 0, bottom = 0;
    for (int screen = 0; screen < Fl::screen_count(); ++screen) {
        int x = 0, y = 0, w = 0, h = 0;
        Fl::screen_xywh(x, y, w, h, screen);
        if (screen == 0 || y + h > bottom || (y + h == bottom && x < left)) {
            best = screen;
            left = x;
            top = y;
            bottom = y + h;
        }
    }
    // A panel along the bottom takes its part.
    int x = 0, y = 0, w = 0, h = 0;
    Fl::screen_work_area(x, y, w, h, best);
    if (y + h < bottom && y + h > top)
        bottom = y + h;
    return POINT {std::max(left, x), bottom - look.height};
}

// The parts of the cell that show: the icon, and the title's letters (all of
// the title while it is highlighted), so the wallpaper shows around them.
std::vector<XRectangle> shape_of(const look::IconLook& look, const Image& painted, bool selected)
{
    std::vector<XRectangle> parts;
    auto add = [&parts](int x, int y, int width, int height) {
        parts.push_back({static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                         static_cast<unsigned short>(height)});
    };
    add(look.icon.x, look.icon.y, look.icon.width, look.icon.height);
    if (selected) {
        add(look.title.x, look.title.y, look.title.width, look.title.height);
        return parts;
    }
    for (int y = look.title.y; y < look.title.bottom() && y < painted.height; ++y)
        for (int x = look.title.x; x < look.title.right() && x < painted.width;) {
            if (painted.at(x, y) != 0x000000u) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < look.title.right() && x < painted.width && painted.at(x, y) == 0x000000u)
                ++x;
            add(from, y, x - from, 1);
        }
    return parts;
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
    const bool selected = menu_is_open() || Fl::focus() == this;
    m_look = look::layout_desktop_icon(m_hwnd);
    char title[256] = "";
    GetWindowText(m_hwnd, title, sizeof title);
    set_title(title);
    const Image painted = look::paint_desktop_icon(m_hwnd, m_look, selected, m_desktop_colour);
    std::vector<XRectangle> shape = shape_of(m_look, painted, selected);
    show_image(painted);
    if (!shown()) {
        show();
        keep_on_desktop();
        announce_drop_target(*this);
    }
    if (shape.size() != m_shape_size || selected != m_shaped_selected || title != m_shaped_title) {
        XShapeCombineRectangles(fl_display, fl_xid(this), ShapeBounding, 0, 0, shape.data(),
                                static_cast<int>(shape.size()), ShapeSet, Unsorted);
        m_shape_size = shape.size();
        m_shaped_selected = selected;
        m_shaped_title = title;
    }
}

// Below other windows, out of the task bar and the pager, on every desktop.
void DesktopIcon::keep_on_desktop()
{
    const ::Window window = fl_xid(this);
    set_window_type(window, "_NET_WM_WINDOW_TYPE_UTILITY");
    set_states(window, {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                        "_NET_WM_STATE_STICKY"});
    set_on_all_desktops(window);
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

// The core's popup menu, under the icon or above it. Where the icon is on
// the screen is asked of the server: once a window manager that started
// later has framed it, FLTK's x() and y() are its place in the frame.
void DesktopIcon::open_menu()
{
    int left = x(), top = y();
    ::Window child = 0;
    XTranslateCoordinates(fl_display, fl_xid(this), DefaultRootWindow(fl_display), 0, 0, &left, &top, &child);
    open_system_menu(m_hwnd, RECT {left, top, left + w(), top + h()});
}

bool DesktopIcon::menu_is_open() const
{
    const HWND menu = open_popup_menu();
    return menu && GetWindow(menu, GW_OWNER) == m_hwnd;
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
            // The second press came before the menu took the pointer.
            if (menu_is_open())
                close_popup_menu();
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
