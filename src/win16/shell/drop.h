// Drop handles: the list of DOS paths that a front end hands to a window with
// WM_DROPFILES. The receiver releases the handle with DragFinish.
#pragma once

#include <string>
#include <vector>

#include "win16.h"

namespace win16 {

// A new drop handle holding these paths, or 0 when no handle is free.
HDROP make_drop(std::vector<std::string> dos_paths);

// Whether a window currently takes dropped files (DragAcceptFiles).
bool accepts_files(HWND);

}  // namespace win16
