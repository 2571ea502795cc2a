// The pixels that a window's device contexts draw into. Each window, a child
// control as much as a top-level window, has a surface of its own size, owned
// by the GDI; front ends show it and tests read it pixel by pixel (0x00RRGGBB).
#pragma once

#include "gdi/dib.h"
#include "win16.h"

namespace win16 {

// The window's surface, made white at the window's size on first use and
// made afresh when that size has changed; null when there is no such window.
Image* window_surface(HWND);

}  // namespace win16
