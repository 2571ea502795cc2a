// Icons on a canvas: a picture that LoadIcon read from the program's
// resources as it is, or one of the predefined icons drawn by the look.
#pragma once

#include "look/canvas.h"
#include "win16.h"

namespace win16::look {

inline constexpr int icon_size = 32;

// Draws the icon with its top-left corner at (x, y). A predefined icon
// leaves the canvas alone where its picture is empty. Draws nothing and
// returns false for a handle that is no icon.
bool draw_icon(Canvas&, int x, int y, HICON);

}  // namespace win16::look
