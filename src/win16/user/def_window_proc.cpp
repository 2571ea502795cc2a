// The default window procedure: what a window does with the messages its own
// procedure leaves alone.

#include "user/message_hook.h"
#include "user/task_list.h"
#include "user/window_text.h"
#include "win16.h"

namespace {

// An icon opens (restored or maximised) only when its owner agrees.
void open_icon(HWND hWnd, int show_command)
{
    if (IsIconic(hWnd) && !SendMessage(hWnd, WM_QUERYOPEN, 0, 0))
        return;
    ShowWindow(hWnd, show_command);
}

LRESULT system_command(HWND hWnd, WPARAM command)
{
    switch (command & 0xFFF0) {
    case SC_RESTORE:
        open_icon(hWnd, SW_RESTORE);
        return 0;
    case SC_MAXIMIZE:
        open_icon(hWnd, SW_SHOWMAXIMIZED);
        return 0;
    case SC_MINIMIZE:
        ShowWindow(hWnd, SW_MINIMIZE);
        return 0;
    case SC_CLOSE:
        SendMessage(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_TASKLIST:
        win16::run_task_list(hWnd);
        return 0;
    default:
        // Moving and sizing are the front end's business.
        return 0;
    }
}

// The client area holds the point (screen coordinates) or nothing does: the
// frame and caption are the front end's to draw and to handle.
LRESULT hit_test(HWND hWnd, LPARAM lParam)
{
    RECT rect {};
    GetWindowRect(hWnd, &rect);
    return PtInRect(&rect, MAKEPOINT(lParam)) ? HTCLIENT : HTNOWHERE;
}

}  // namespace

LRESULT WINAPI DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const win16::DefWindowProcScope scope;
    switch (message) {
    case WM_NCHITTEST:
        return hit_test(hWnd, lParam);
    case WM_NCACTIVATE:
        return TRUE;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return win16::window_text_message(hWnd, message, wParam, lParam);
    case WM_ACTIVATE:
        // An activated window that is not an icon takes the keyboard.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(lParam))
            SetFocus(hWnd);
        return 0;
    case WM_SYSCOMMAND:
        return system_command(hWnd, wParam);
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}
