// The core's window-manager half: the stacking of top-level windows, the
// active window, and what changes of a window the front end hears of.
#pragma once

#include <vector>

#include "win16.h"

namespace win16 {

// The top-level window a window belongs to (itself for a top-level one); 0
// for no window.
HWND top_level_of(HWND);
// The top-level windows, the topmost first. A window owned by another always
// lies above its owner.
std::vector<HWND> z_order();
// A new top-level window goes on top; a window that is going leaves the order.
void add_to_z_order(HWND);
void remove_from_z_order(HWND);

// Makes a top-level window the active one, as SetActiveWindow does, telling
// the old and the new one (WM_NCACTIVATE, WM_ACTIVATE with how) and the
// front end. 0 deactivates without activating another.
void activate(HWND top_level, WORD how);
// A top-level window is hiding or going: the active window and the capture
// move off it (to its owner, else to the topmost window that can take it).
void window_leaving(HWND top_level);
// A top-level window is disabled, hiding or going: a popup it owns that
// holds the capture (an open menu) hears WM_CANCELMODE.
void cancel_owned_capture(HWND top_level);

}  // namespace win16
