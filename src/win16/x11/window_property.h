// Reading X windows' lists: their 32-bit list properties (ATOM[], WINDOW[],
// CARDINAL[]) and their children.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace win16 {

// The values of a window's property of that type and format 32; empty when
// it has none or another type.
std::vector<unsigned long> list_property(Display* display, Window window, Atom property, Atom type);
// The window's children, bottom first; empty when it has gone.
std::vector<Window> child_windows(Display* display, Window window);

}  // namespace win16
