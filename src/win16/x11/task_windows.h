// The desktop's windows as the window manager reports them (EWMH), for the
// Task List: listed, closed and arranged, on the front end's connection.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <span>
#include <vector>

#include "driver.h"

namespace win16 {

// The windows of _NET_CLIENT_LIST with their titles, those that ask to stay
// off task bars left out; nothing when no window manager announces itself
// (_NET_SUPPORTING_WM_CHECK) with both the client list and
// _NET_ACTIVE_WINDOW in _NET_SUPPORTED.
std::optional<std::vector<TaskWindow>> list_task_windows();
// Sends the window WM_DELETE_WINDOW, when it takes it.
void close_task_window(Window);
// Cascades the windows from the work area's top left corner, or tiles them
// in a grid that fills it.
void arrange_task_windows(std::span<const unsigned long> windows, TaskArrangement);

}  // namespace win16
