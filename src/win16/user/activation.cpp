// The stacking order of top-level windows and the active window.
//
// Activating a window brings it to the top with the windows it owns above
// it. The window losing activation hears WM_NCACTIVATE (FALSE) and
// WM_ACTIVATE (WA_INACTIVE) first, then the one gaining it WM_NCACTIVATE
// (TRUE) and WM_ACTIVATE; exactly one window has the active caption.
#include <algorithm>

#include "driver.h"
#include "user/window_manager.h"
#include "user/window_table.h"

namespace win16 {

namespace {

std::vector<HWND> g_z_order;  // the topmost first
HWND g_active = 0;

bool can_activate(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    return window && !window->parent && window->visible && window->enabled && !window->destroying;
}

// Puts the window on top, then each window it owns above it, keeping their order.
void raise(HWND hWnd)
{
    std::vector<HWND> owned;
    for (HWND other : g_z_order) {
        const Window* window = find_window(other);
        if (window && window->owner == hWnd)
            owned.push_back(other);
    }
    std::erase(g_z_order, hWnd);
    g_z_order.insert(g_z_order.begin(), hWnd);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        raise(*it);
}

}  // namespace

HWND top_level_of(HWND hWnd)
{
    for (const Window* window = find_window(hWnd); window; window = find_window(hWnd)) {
        if (!window->parent)
            return hWnd;
        hWnd = window->parent;
    }
    return 0;
}

std::vector<HWND> z_order() { return g_z_order; }

void add_to_z_order(HWND hWnd)
{
    g_z_order.insert(g_z_order.begin(), hWnd);
    // Above its owner, and below nothing it owns: a new window owns nothing yet.
}

void remove_from_z_order(HWND hWnd)
{
    std::erase(g_z_order, hWnd);
    if (g_active == hWnd)
        g_active = 0;
}

void activate(HWND hWnd, WORD how)
{
    const HWND old = g_active;
    if (hWnd == old) {
        if (hWnd)
            raise(hWnd);
        return;
    }
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELONG(hWnd, IsIconic(old)));
        driver().window_activated(old, false);
    }
    g_active = IsWindow(hWnd) ? hWnd : 0;
    if (!g_active)
        return;
    raise(g_active);
    SendMessage(g_active, WM_NCACTIVATE, TRUE, 0);
    SendMessage(g_active, WM_ACTIVATE, how, MAKELONG(old, IsIconic(g_active)));
    driver().window_activated(g_active, true);
}

void window_leaving(HWND hWnd)
{
    cancel_owned_capture(hWnd);
    if (GetCapture() && top_level_of(GetCapture()) == hWnd)
        ReleaseCapture();
    if (g_active != hWnd)
        return;
    HWND next = 0;
    if (const Window* window = find_window(hWnd); window && can_activate(window->owner))
        next = window->owner;
    for (auto it = g_z_order.begin(); !next && it != g_z_order.end(); ++it)
        if (*it != hWnd && can_activate(*it))
            next = *it;
    activate(next, WA_ACTIVE);
}

}  // namespace win16

HWND WINAPI SetActiveWindow(HWND hWnd)
{
    const HWND old = GetActiveWindow();
    const win16::Window* window = win16::find_window(hWnd);
    if (!window || window->parent || !window->enabled)
        return 0;
    win16::activate(hWnd, WA_ACTIVE);
    return old;
}

HWND WINAPI GetActiveWindow(void) { return IsWindow(win16::g_active) ? win16::g_active : 0; }

BOOL WINAPI BringWindowToTop(HWND hWnd)
{
    const HWND top = win16::top_level_of(hWnd);
    if (!top)
        return FALSE;
    win16::raise(top);
    return TRUE;
}
