// Where windows lie on the screen, for the search of the window under a point.
#pragma once

#include "win16.h"

namespace win16 {

// The screen point of a window's client area's top-left corner.
POINT screen_origin(HWND);
// The window of this top-level window under a screen point that takes the
// mouse there (the top-level window itself when no child does); 0 when the
// point is outside it or it is hidden.
HWND window_under(HWND top_level, POINT screen);

}  // namespace win16
