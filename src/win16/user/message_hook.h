// A recorder of what reaches window procedures, for tests that check which
// messages went to which window in which order.
#pragma once

#include <functional>

#include "win16.h"

namespace win16 {

enum class Delivery {
    sent,    // SendMessage called the procedure directly
    posted,  // the message came through the queue
};

struct MessageEvent {
    Delivery delivery;
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Sent by DefWindowProc on behalf of the procedure that called it.
    bool from_def_window_proc = false;
};

using MessageHook = std::function<void(const MessageEvent&)>;

// Called just before each window procedure runs; an empty hook records nothing.
void set_message_hook(MessageHook);

// Runs a window's procedure for one message, telling the hook first.
LRESULT deliver(Delivery, HWND, UINT message, WPARAM, LPARAM);

// Marks what DefWindowProc sends while it lives, for the hook.
class DefWindowProcScope {
public:
    DefWindowProcScope();
    ~DefWindowProcScope();
    DefWindowProcScope(const DefWindowProcScope&) = delete;
    DefWindowProcScope& operator=(const DefWindowProcScope&) = delete;
};

}  // namespace win16
