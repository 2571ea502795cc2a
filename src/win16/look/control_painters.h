// The painters of the predefined control classes, one file each. Each paints
// the control at its own size into a canvas whose (0, 0) is the control's
// top-left corner; what falls outside the control is clipped.
#pragma once

#include <cstdint>
#include <string>

#include "look/canvas.h"
#include "user/window_table.h"
#include "win16.h"

namespace win16::look {

void paint_static(Canvas&, HWND);
void paint_button(Canvas&, HWND);
void paint_edit(Canvas&, HWND);
void paint_combo_box(Canvas&, HWND);
// The open list of a drop-down list box, in a canvas at the combo box's
// top-left corner that reaches down past its field.
void paint_dropped_list(Canvas&, HWND);
void paint_list_box(Canvas&, HWND);

// What the painters share: a window's text, and the colour its text takes
// (grey while it is disabled).
std::string window_text(HWND);
std::uint32_t text_colour(HWND);
// The white field of an edit or list box, with its black border when the
// style asks for WS_BORDER. Returns the border's width (0 or 1).
int paint_field(Canvas&, const Window&);

}  // namespace win16::look
