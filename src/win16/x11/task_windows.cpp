#include "x11/task_windows.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "x11/window_properties.h"
#include "x11/window_property.h"
#include "x11/x_errors.h"

namespace win16 {

namespace {

constexpr long source_pager = 2;           // the source indication of a pager's request
constexpr int cascade_step = 24;           // pixels between cascaded windows
constexpr int min_arranged_size = 64;      // no window is made smaller

Window root() { return DefaultRootWindow(fl_display); }

bool contains(const std::vector<unsigned long>& values, unsigned long value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The atoms the running window manager supports; empty without one, or
// when its check window is stale.
std::vector<unsigned long> supported()
{
    const Atom check = atom("_NET_SUPPORTING_WM_CHECK");
    const std::vector<unsigned long> from_root = list_property(fl_display, root(), check, XA_WINDOW);
    if (from_root.empty() || list_property(fl_display, from_root.front(), check, XA_WINDOW) != from_root)
        return {};
    return list_property(fl_display, root(), atom("_NET_SUPPORTED"), XA_ATOM);
}

std::string title(Window window)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    const Atom utf8 = atom("UTF8_STRING");
    if (XGetWindowProperty(fl_display, window, atom("_NET_WM_NAME"), 0, 1024, False, utf8, &actual, &format,
                           &count, &remaining, &data) == Success &&
        data && actual == utf8 && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    if (text.empty()) {
        char* name = nullptr;
        if (XFetchName(fl_display, window, &name) && name)
            text = name;
        if (name)
            XFree(name);
    }
    return text;
}

struct Area {
    long x = 0, y = 0, width = 0, height = 0;
};

// The work area of the current desktop; the screen without one.
Area work_area()
{
    const std::vector<unsigned long> area
        = list_property(fl_display, root(), atom("_NET_WORKAREA"), XA_CARDINAL);
    const std::vector<unsigned long> current
        = list_property(fl_display, root(), atom("_NET_CURRENT_DESKTOP"), XA_CARDINAL);
    const std::size_t at = 4 * (current.empty() ? 0 : current.front());
    if (at + 4 <= area.size())
        return {static_cast<long>(area[at]), static_cast<long>(area[at + 1]), static_cast<long>(area[at + 2]),
                static_cast<long>(area[at + 3])};
    const int screen = DefaultScreen(fl_display);
    return {0, 0, DisplayWidth(fl_display, screen), DisplayHeight(fl_display, screen)};
}

// The outer place each window gets.
std::vector<Area> arranged(const Area& work, std::size_t count, TaskArrangement arrangement)
{
    std::vector<Area> places;
    if (count == 0)
        return places;
    if (arrangement == TaskArrangement::cascade) {
        const long width = std::max<long>(work.width * 2 / 3, min_arranged_size);
        const long height = std::max<long>(work.height * 2 / 3, min_arranged_size);
        // The stack starts again at the corner when it would leave the area.
        const long steps = std::max<long>(1, std::min(work.width - width, work.height - height) / cascade_step + 1);
        for (std::size_t i = 0; i < count; ++i) {
            const long offset = static_cast<long>(i) % steps * cascade_step;
            places.push_back({work.x + offset, work.y + offset, width, height});
        }
        return places;
    }
    const long columns = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(count))));
    const long rows = (static_cast<long>(count) + columns - 1) / columns;
    for (std::size_t i = 0; i < count; ++i) {
        const long column = static_cast<long>(i) % columns, row = static_cast<long>(i) / columns;
        const long left = work.x + work.width * column / columns, top = work.y + work.height * row / rows;
        places.push_back({left, top, std::max<long>(work.x + work.width * (column + 1) / columns - left, min_arranged_size),
                          std::max<long>(work.y + work.height * (row + 1) / rows - top, min_arranged_size)});
    }
    return places;
}

}  // namespace

std::optional<std::vector<TaskWindow>> list_task_windows()
{
    const std::vector<unsigned long> atoms = supported();
    if (!contains(atoms, atom("_NET_CLIENT_LIST")) || !contains(atoms, atom("_NET_ACTIVE_WINDOW")))
        return std::nullopt;
    const Atom state = atom("_NET_WM_STATE");
    const Atom skip = atom("_NET_WM_STATE_SKIP_TASKBAR");
    std::vector<TaskWindow> windows;
    for (unsigned long window :
         list_property(fl_display, root(), atom("_NET_CLIENT_LIST"), XA_WINDOW)) {
        // A window may go while it is looked at: it is left out then.
        const XErrorMark mark;
        const bool skipped = contains(list_property(fl_display, window, state, XA_ATOM), skip);
        TaskWindow task {window, skipped ? std::string() : title(window)};
        if (!skipped && !mark.failed())
            windows.push_back(std::move(task));
    }
    return windows;
}

void close_task_window(Window window)
{
    const Atom protocols = atom("WM_PROTOCOLS");
    const Atom delete_window = atom("WM_DELETE_WINDOW");
    const std::vector<unsigned long> taken = list_property(fl_display, window, protocols, XA_ATOM);
    if (!contains(taken, delete_window))
        return;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(fl_display, window, False, NoEventMask, &event);
    XFlush(fl_display);
}

void arrange_task_windows(std::span<const unsigned long> windows, TaskArrangement arrangement)
{
    const bool asks_manager = contains(supported(), atom("_NET_MOVERESIZE_WINDOW"));
    const Atom extents = atom("_NET_FRAME_EXTENTS");
    const std::vector<Area> places = arranged(work_area(), windows.size(), arrangement);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The place is the frame's: the window inside it is smaller by its borders.
        std::vector<unsigned long> frame = list_property(fl_display, windows[i], extents, XA_CARDINAL);
        frame.resize(4, 0);
        const Area& place = places[i];
        const long width = std::max<long>(place.width - static_cast<long>(frame[0] + frame[1]), 1);
        const long height = std::max<long>(place.height - static_cast<long>(frame[2] + frame[3]), 1);
        if (asks_manager) {
            // North-west gravity, x, y, width and height given, from a pager.
            const long flags = NorthWestGravity | 0xF00 | source_pager << 12;
            send_to_root(windows[i], "_NET_MOVERESIZE_WINDOW", {flags, place.x, place.y, width, height});
        } else {
            XMoveResizeWindow(fl_display, windows[i], static_cast<int>(place.x), static_cast<int>(place.y),
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
        }
    }
    XFlush(fl_display);
}

}  // namespace win16
