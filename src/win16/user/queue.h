// The message queue of the one thread: posted messages, the quit flag and
// the timers, and the wait for input when there is nothing to do.
#pragma once

#include "win16.h"

namespace win16 {

// Takes (or with remove false, copies) the next message for the filter:
// posted messages first, then WM_QUIT, then a due WM_TIMER. False when none.
bool take_message(MSG* msg, HWND hWnd, UINT first, UINT last, bool remove);

// Waits in the front end until input, a record from another process or the
// next timer is due, and handles what arrived.
void wait_for_input();

// Drops the posted messages of a window that is going away.
void forget_posted_messages(HWND);

}  // namespace win16
