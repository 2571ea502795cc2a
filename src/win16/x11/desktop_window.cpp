#include "x11/desktop_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "x11/window_property.h"

namespace win16 {

std::string find_desktop_window_class(Display* display)
{
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom desktop = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
    const Window root = DefaultRootWindow(display);
    // A window manager lists its clients; without one, or when it frames
    // them, they are the root's children or theirs.
    std::vector<Window> candidates = list_property(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW);
    for (Window child : child_windows(display, root)) {
        candidates.push_back(child);
        for (Window grandchild : child_windows(display, child))
            candidates.push_back(grandchild);
    }
    // A window may go while it is looked at.
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::string found;
    for (Window window : candidates) {
        const std::vector<unsigned long> types = list_property(display, window, type, XA_ATOM);
        if (std::find(types.begin(), types.end(), desktop) == types.end())
            continue;
        XClassHint hint {};
        if (XGetClassHint(display, window, &hint)) {
            found = hint.res_class ? hint.res_class : "";
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        if (!found.empty())
            break;
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

}  // namespace win16
