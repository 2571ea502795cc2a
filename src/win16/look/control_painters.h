// The painters of the predefined control classes, one file each. Each paints
// the control at its own size into a canvas whose (0, 0) is the control's
// top-left corner; what falls outside the control is clipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "look/canvas.h"
#include "user/window_table.h"
#include "win16.h"

namespace win16::look {

void paint_static(Canvas&, HWND);
void paint_button(Canvas&, HWND);
void paint_edit(Canvas&, HWND);
void paint_combo_box(Canvas&, HWND);
// The open list of a drop-down list box, in a canvas of its window.
void paint_dropped_list(Canvas&, HWND);
void paint_list_box(Canvas&, HWND);
// The help viewer, a top-level window that draws its parts itself.
void paint_help_viewer(Canvas&, HWND);

// A push button's face with its label, for the controls and for buttons
// that windows draw as parts of themselves (the help viewer's button bar).
struct PushState {
    bool pushed = false;
    bool looks_default = false;
    bool focused = false;
    bool enabled = true;
};
void paint_push_face(Canvas&, std::string_view label, PushState);

// What the painters share: a window's text, and the colour its text takes
// (grey while it is disabled).
std::string window_text(HWND);
std::uint32_t text_colour(HWND);
// The white field of an edit or list box, with its black border when the
// style asks for WS_BORDER. Returns the border's width (0 or 1).
int paint_field(Canvas&, const Window&);

}  // namespace win16::look
