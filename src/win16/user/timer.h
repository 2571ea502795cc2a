// Window timers on the layer's clock.
#pragma once

#include "win16.h"

namespace win16 {

// The next due timer for the filter, as a WM_TIMER message; it is due again
// one period from now. False when none is due.
bool take_due_timer(MSG* msg, HWND hWnd, bool remove);
// Milliseconds until the next timer is due (0 when one is), -1 without timers.
int ms_until_next_timer();
// Stops the timers of a window that is going away.
void kill_window_timers(HWND);
// The number of timers that run.
int running_timers();
// How many timers can run at once; SetTimer fails for one more, as it does
// on the platform when its small table is full.
constexpr int timer_capacity = 32;

}  // namespace win16
