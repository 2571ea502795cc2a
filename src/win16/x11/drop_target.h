// Files dropped on a window from other programs (XDND, as FLTK 1.3 speaks it)
// arrive at its core window as WM_DROPFILES with their DOS paths, while the
// core window takes dropped files (DragAcceptFiles).
#pragma once

#include "win16.h"

namespace win16 {

// Handles one FLTK event of the FLTK window that shows window: its handle()
// calls this first and returns the result when it is not 0. A drag is taken
// while window accepts files (and refused otherwise, 0, so the default
// handling refuses it); when the data arrives (FL_PASTE), the local files of
// its text/uri-list that have a DOS path are posted to window as one
// WM_DROPFILES, and nothing is posted when none has. 0 for any other event.
int handle_drop_event(HWND window, int fltk_event);

}  // namespace win16
