// Files dropped on a window from other programs (XDND) arrive at its core
// window as WM_DROPFILES with their DOS paths, while the core window takes
// dropped files (DragAcceptFiles), and the drag source learns whether the
// drop was taken.
#pragma once

#include <FL/Fl_Window.H>

#include "win16.h"

namespace win16 {

// Makes a shown FLTK window a drop target that tells the truth: it
// announces XDND version 5, whose finishing message says whether the drop
// was accepted (FLTK announces 4, where a drop once made always succeeded).
void announce_drop_target(Fl_Window& shown);

// Handles one FLTK event of the FLTK window that shows window: its handle()
// calls this first and returns the result when it is not 0. A drag is taken
// while window accepts files (and refused otherwise, 0, so the default
// handling refuses it). When the data arrives, the local regular files of
// its text/uri-list that have a DOS path are posted to window as one
// WM_DROPFILES; the source is told the drop was accepted when there was at
// least one, and refused otherwise. 0 for any other event.
int handle_drop_event(HWND window, int fltk_event);

}  // namespace win16
