// Posting and getting messages.
#include "user/queue.h"

#include <algorithm>
#include <deque>

#include "ipc/ipc.h"
#include "user/message_hook.h"
#include "user/timer.h"
#include "user/wake_sources.h"
#include "user/window_table.h"

namespace win16 {

namespace {

// Posted messages of all local windows share this queue, oldest at the front. A filter can take
// one out of the middle, and the rest keep their order.
std::deque<MSG> g_posted;
// WM_QUIT is kept as a flag rather than queued, so it comes out only once no posted message fits
// the filter. Two PostQuitMessage calls before it is taken give one WM_QUIT, with the later code.
bool g_quit = false;
int g_quit_code = 0;

bool in_filter(const MSG& msg, HWND hWnd, UINT first, UINT last)
{
    if (hWnd && msg.hwnd != hWnd)
        return false;
    // A range of 0 to 0 means every message. Any other range includes both its ends.
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

bool post_local(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_posted.push_back(MSG {hWnd, message, wParam, lParam, GetTickCount(), {}});
    return true;
}

}  // namespace

bool take_message(MSG* msg, HWND hWnd, UINT first, UINT last, bool remove)
{
    auto it = std::find_if(g_posted.begin(), g_posted.end(),
                           [&](const MSG& posted) { return in_filter(posted, hWnd, first, last); });
    if (it != g_posted.end()) {
        *msg = *it;
        if (remove)
            g_posted.erase(it);
        return true;
    }
    // The window and the range are not looked at here, so a filtered call also gets WM_QUIT.
    if (g_quit) {
        *msg = MSG {0, WM_QUIT, static_cast<WPARAM>(g_quit_code), 0, GetTickCount(), {}};
        if (remove)
            g_quit = false;
        return true;
    }
    // Timers are not in g_posted, so the range is tested here against WM_TIMER itself. A range
    // holding only keyboard messages leaves due timers waiting.
    const bool timers_wanted = (first == 0 && last == 0) || (WM_TIMER >= first && WM_TIMER <= last);
    return timers_wanted && take_due_timer(msg, hWnd, remove);
}

// With no timer running the timeout is -1, which waits without limit.
void wait_for_input() { wait_for_events(ms_until_next_timer()); }

void forget_posted_messages(HWND hWnd)
{
    std::erase_if(g_posted, [hWnd](const MSG& msg) { return msg.hwnd == hWnd; });
}

}  // namespace win16

BOOL WINAPI PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        for (HWND top : win16::top_level_windows())
            win16::post_local(top, message, wParam, lParam);
        return TRUE;
    }
    if (win16::find_window(hWnd))
        return win16::post_local(hWnd, message, wParam, lParam);
    if (win16::ipc::is_remote(hWnd))
        return win16::ipc::post_remote(hWnd, message, wParam, lParam);
    return FALSE;
}

BOOL WINAPI GetMessage(MSG FAR* msg, HWND hWnd, UINT first, UINT last)
{
    // A wake-up need not bring a message that fits the filter, so the queue is asked again after
    // each wait.
    while (!win16::take_message(msg, hWnd, first, last, true))
        win16::wait_for_input();
    return msg->message != WM_QUIT;
}

BOOL WINAPI PeekMessage(MSG FAR* msg, HWND hWnd, UINT first, UINT last, UINT remove)
{
    // Input that has arrived becomes messages first.
    win16::wait_for_events(0);
    return win16::take_message(msg, hWnd, first, last, (remove & PM_REMOVE) != 0);
}

BOOL WINAPI TranslateMessage(const MSG FAR* /*msg*/)
{
    // Keyboard input arrives as characters already; nothing to add.
    return FALSE;
}

LONG WINAPI DispatchMessage(const MSG FAR* msg)
{
    if (!msg || !msg->hwnd)
        return 0;
    // take_due_timer puts the timer's procedure in lParam. When there is one it is called directly
    // and the window's own procedure does not see the message.
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    return win16::deliver(win16::Delivery::posted, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void WINAPI PostQuitMessage(int exitCode)
{
    win16::g_quit = true;
    win16::g_quit_code = exitCode;
}
