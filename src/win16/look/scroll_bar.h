// A vertical scroll bar in the Windows 3.1 look: the grey track in a black
// frame, an arrow button at each end and, when there is anything to scroll,
// the thumb, placed by position within range.
#pragma once

#include "look/canvas.h"

namespace win16::look {

inline constexpr int scroll_bar_width = 16;  // and each arrow button's height

// range 0: nothing to scroll, no thumb.
void paint_scroll_bar(Canvas&, const Rect& bar, int position, int range);

}  // namespace win16::look
