// The window that a desktop environment draws its desktop in, found by its
// EWMH type, so the environment is known even where XDG_CURRENT_DESKTOP is
// not set.
#pragma once

#include <string>

struct _XDisplay;

namespace win16 {

// The WM_CLASS class of a top-level window of type
// _NET_WM_WINDOW_TYPE_DESKTOP (looked for among the window manager's clients
// and the root window's children and grandchildren); empty when none is.
std::string find_desktop_window_class(struct _XDisplay* display);

}  // namespace win16
