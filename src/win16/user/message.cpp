// Sending messages.
#include <utility>

#include "ipc/ipc.h"
#include "user/message_hook.h"
#include "user/window_table.h"

namespace win16 {

namespace {

MessageHook g_hook;
// How deep the procedure now running is inside DefWindowProc: each delivery
// starts again from 0, so only what DefWindowProc itself sends counts.
int g_def_window_proc_depth = 0;

}  // namespace

void set_message_hook(MessageHook hook) { g_hook = std::move(hook); }

LRESULT deliver(Delivery delivery, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = find_window(hWnd);
    if (!window || !window->procedure)
        return 0;
    if (g_hook)
        g_hook(MessageEvent {delivery, hWnd, message, wParam, lParam, g_def_window_proc_depth > 0});
    const int outer_depth = std::exchange(g_def_window_proc_depth, 0);
    const LRESULT result = window->procedure(hWnd, message, wParam, lParam);
    g_def_window_proc_depth = outer_depth;
    return result;
}

DefWindowProcScope::DefWindowProcScope() { ++g_def_window_proc_depth; }
DefWindowProcScope::~DefWindowProcScope() { --g_def_window_proc_depth; }

}  // namespace win16

LRESULT WINAPI SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        // A window may go away while the others hear of the message.
        for (HWND top : win16::top_level_windows())
            win16::deliver(win16::Delivery::sent, top, message, wParam, lParam);
        return 0;
    }
    if (!win16::find_window(hWnd) && win16::ipc::is_remote(hWnd))
        return win16::ipc::send_remote(hWnd, message, wParam, lParam);
    return win16::deliver(win16::Delivery::sent, hWnd, message, wParam, lParam);
}
