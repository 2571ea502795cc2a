// The keyboard focus: the one window that key messages go to.
#include "user/dialog.h"
#include "user/window_manager.h"

namespace win16 {

namespace {

HWND g_focus = 0;

}  // namespace

}  // namespace win16

// The focus of a window that has gone is nobody's.
HWND WINAPI GetFocus(void)
{
    if (win16::g_focus && !IsWindow(win16::g_focus))
        win16::g_focus = 0;
    return win16::g_focus;
}

// The focus goes inside the active window: a window of another top-level
// window activates that one first. The window losing the focus hears of it
// first (wParam: the new focus), then the one gaining it (wParam: the old);
// both are drawn anew. Returns the old focus; 0 and no change for a handle
// that is not a window.
HWND WINAPI SetFocus(HWND hWnd)
{
    if (hWnd && !IsWindow(hWnd))
        return 0;
    const HWND old = GetFocus();
    if (hWnd == old)
        return old;
    if (const HWND top = win16::top_level_of(hWnd); top && top != GetActiveWindow() && IsWindowEnabled(top)) {
        win16::activate(top, WA_ACTIVE);
        if (!IsWindow(hWnd) || GetFocus() == hWnd)
            return old;
    }
    const HWND losing = GetFocus();
    if (losing) {
        SendMessage(losing, WM_KILLFOCUS, hWnd, 0);
        InvalidateRect(losing, nullptr, TRUE);
    }
    win16::g_focus = hWnd;
    if (hWnd) {
        SendMessage(hWnd, WM_SETFOCUS, losing, 0);
        InvalidateRect(hWnd, nullptr, TRUE);
    }
    if (const HWND hDlg = win16::dialog_of(hWnd))
        win16::dialog_focus_changed(hDlg, hWnd);
    return old;
}
