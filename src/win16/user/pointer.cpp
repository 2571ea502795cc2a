// The pointer: mouse messages for the window under it or the window that
// holds the capture, in that window's client coordinates.
//
// A press on a window that is not active activates it first (an open menu
// is never activated: its owner stays active); a press on a
// disabled window (the owner of a modal dialog) rings the bell and brings the
// window it owns forward instead. A second press on the same window within
// the double-click time and a few pixels of the first is WM_LBUTTONDBLCLK for
// a class with CS_DBLCLKS and a plain press for any other.
#include <cstdlib>

#include "user/hit_test.h"
#include "user/input.h"
#include "user/popup_menu.h"
#include "user/window_manager.h"
#include "user/window_table.h"

namespace win16 {

namespace {

constexpr UINT double_click_ms = 500;
constexpr int double_click_slack = 4;  // pixels either way

HWND g_capture = 0;
bool g_left_down = false;

struct Press {
    HWND window = 0;
    DWORD time = 0;
    POINT at {};
};
Press g_last_press;

bool is_double_click(HWND target, POINT screen, bool forced)
{
    if (forced)
        return true;
    return g_last_press.window == target && GetTickCount() - g_last_press.time <= double_click_ms
        && std::abs(screen.x - g_last_press.at.x) <= double_click_slack
        && std::abs(screen.y - g_last_press.at.y) <= double_click_slack;
}

// The enabled window that a disabled one's owned popups lead to, topmost first.
HWND enabled_popup_of(HWND owner)
{
    for (HWND top : z_order()) {
        const Window* window = find_window(top);
        if (window && window->owner == owner && window->visible)
            return window->enabled ? top : enabled_popup_of(top);
    }
    return 0;
}

}  // namespace

namespace input {

bool pointer(Pointer action, POINT screen, HWND top_level, bool double_click)
{
    if (g_capture && !IsWindow(g_capture))
        g_capture = 0;
    HWND target = g_capture;
    if (!target)
        target = top_level ? window_under(top_level, screen) : WindowFromPoint(screen);
    if (action == Pointer::release)
        g_left_down = false;
    if (!target)
        return false;
    UINT message = WM_MOUSEMOVE;
    if (action == Pointer::press) {
        const HWND top = top_level_of(target);
        if (!IsWindowEnabled(top)) {
            MessageBeep(0);
            if (const HWND popup = enabled_popup_of(top))
                activate(popup, WA_CLICKACTIVE);
            return false;
        }
        if (GetActiveWindow() != top && !IsIconic(top) && top != open_popup_menu())
            activate(top, WA_CLICKACTIVE);
        if (!IsWindow(target))
            return false;
        g_left_down = true;
        message = WM_LBUTTONDOWN;
        if (is_double_click(target, screen, double_click)) {
            g_last_press = Press {};
            if (class_style(target) & CS_DBLCLKS)
                message = WM_LBUTTONDBLCLK;
        } else {
            g_last_press = Press {target, GetTickCount(), screen};
        }
    } else if (action == Pointer::release) {
        message = WM_LBUTTONUP;
    }
    POINT client = screen;
    ScreenToClient(target, &client);
    return PostMessage(target, message, g_left_down ? MK_LBUTTON : 0, MAKELONG(client.x, client.y));
}

}  // namespace input

void cancel_owned_capture(HWND top_level)
{
    const HWND capture = GetCapture();
    if (capture && top_level && GetWindow(top_level_of(capture), GW_OWNER) == top_level)
        SendMessage(capture, WM_CANCELMODE, 0, 0);
}

}  // namespace win16

HWND WINAPI SetCapture(HWND hWnd)
{
    const HWND old = GetCapture();
    win16::g_capture = IsWindow(hWnd) ? hWnd : 0;
    return old;
}

void WINAPI ReleaseCapture(void) { win16::g_capture = 0; }

HWND WINAPI GetCapture(void)
{
    if (win16::g_capture && !IsWindow(win16::g_capture))
        win16::g_capture = 0;
    return win16::g_capture;
}

UINT WINAPI GetDoubleClickTime(void) { return win16::double_click_ms; }
