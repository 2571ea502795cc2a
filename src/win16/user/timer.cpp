/*
 * Keeps a table of running timers and makes WM_TIMER messages from it on request; nothing fires by
 * itself. SetTimer and KillTimer change the table, take_due_timer serves the message queue, and
 * ms_until_next_timer limits how long the pump sleeps. Times are GetTickCount values compared by
 * their signed difference, so the order holds when the counter wraps.
 */
#include "user/timer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "user/window_table.h"

namespace win16 {

namespace {

struct Timer {
    HWND hwnd;
    UINT id;
    UINT elapse;
    DWORD due;
    TIMERPROC proc;
};

std::vector<Timer> g_timers;

// How far past its due time a timer is, in wrapping 32-bit arithmetic.
std::int32_t overdue(const Timer& timer, DWORD now) { return static_cast<std::int32_t>(now - timer.due); }

}  // namespace

bool take_due_timer(MSG* msg, HWND hWnd, bool remove)
{
    const DWORD now = GetTickCount();
    Timer* next = nullptr;
    // The timer longest overdue wins, so a short period cannot starve the others. At 110, timers
    // due at 100 and 90 are 10 and 20 late, and the second is taken; on a tie the earlier entry
    // is.
    for (Timer& timer : g_timers)
        if ((hWnd == 0 || timer.hwnd == hWnd) && overdue(timer, now) >= 0
            && (!next || overdue(timer, now) > overdue(*next, now)))
            next = &timer;
    if (!next)
        return false;
    *msg = MSG {next->hwnd, WM_TIMER, next->id, reinterpret_cast<LPARAM>(next->proc), now, {}};
    // Ticks missed while we were busy are not made up for.
    if (remove)
        next->due = now + next->elapse;
    return true;
}

int ms_until_next_timer()
{
    if (g_timers.empty())
        return -1;
    const DWORD now = GetTickCount();
    std::int32_t soonest = INT32_MAX;
    for (const Timer& timer : g_timers)
        soonest = std::min(soonest, -overdue(timer, now));
    // A late timer gives a negative number, which the wait would read as no limit. One 5 ms late
    // gives -5 and is returned as 0.
    return std::max<std::int32_t>(soonest, 0);
}

void kill_window_timers(HWND hWnd)
{
    std::erase_if(g_timers, [hWnd](const Timer& timer) { return timer.hwnd == hWnd; });
}

int running_timers() { return static_cast<int>(g_timers.size()); }

}  // namespace win16

UINT WINAPI SetTimer(HWND hWnd, UINT id, UINT elapse, TIMERPROC proc)
{
    if (!win16::find_window(hWnd) || id == 0)
        return 0;
    // A period of 0 would leave a timer due again in the very tick it was taken, so it is raised
    // to 1.
    const UINT period = std::max<UINT>(elapse, 1);
    const DWORD due = GetTickCount() + period;
    // Setting a running timer again restarts it with the new period and procedure. It takes no new
    // entry, so this works even when the table is full.
    for (win16::Timer& timer : win16::g_timers) {
        if (timer.hwnd == hWnd && timer.id == id) {
            timer = win16::Timer {hWnd, id, period, due, proc};
            return id;
        }
    }
    if (win16::running_timers() >= win16::timer_capacity)
        return 0;
    win16::g_timers.push_back(win16::Timer {hWnd, id, period, due, proc});
    return id;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT id)
{
    return std::erase_if(win16::g_timers,
                         [hWnd, id](const win16::Timer& timer) { return timer.hwnd == hWnd && timer.id == id; })
        ? TRUE
        : FALSE;
}
