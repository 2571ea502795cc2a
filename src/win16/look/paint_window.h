// Top-level windows painted in the Windows 3.1 look, for a front end to
// show: a dialog on the grey face with each of its controls; any other
// window with what it drew on its own surface.
#pragma once

#include "gdi/dib.h"
#include "look/canvas.h"
#include "user/window_table.h"
#include "win16.h"

namespace win16::look {

// The client area of a top-level window at its size, its visible children
// painted in creation order at their places; a drop-down list's open list
// and an open menu are windows of their own. An empty image for a handle that is no window.
Image paint_window(HWND top_level);

// Where a window lies in its parent's client area.
Rect place_of(const Window&);

}  // namespace win16::look
