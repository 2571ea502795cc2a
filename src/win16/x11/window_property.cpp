#include "x11/window_property.h"

namespace win16 {

std::vector<unsigned long> list_property(Display* display, Window window, Atom property, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format, &count, &remaining,
                           &data) == Success &&
        data && actual == type && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

std::vector<Window> child_windows(Display* display, Window window)
{
    Window root = None, parent = None;
    Window* list = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (XQueryTree(display, window, &root, &parent, &list, &count) && list)
        found.assign(list, list + count);
    if (list)
        XFree(list);
    return found;
}

}  // namespace win16
