// Buttons: push buttons (one of them may look like the default), check
// boxes, radio buttons and group boxes. A click is a press and a release
// inside the button, by the mouse or the space bar. The mouse press captures
// the mouse: the button looks pushed while the pointer stays on it, and a
// release off it clicks nothing. A radio button of style BS_RADIOBUTTON does
// not check itself when clicked, it only tells its parent, which checks it
// (CheckRadioButton). A group box lets the mouse through to what it holds.
#include <map>
#include <utility>

#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/window_table.h"
#include "user/window_text.h"

namespace win16 {

namespace {

constexpr WORD pushed_state = 0x0004;  // BM_GETSTATE: held down
constexpr WORD focus_state = 0x0008;   // BM_GETSTATE: has the focus

struct Button {
    WORD check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool tracking = false;  // the left button went down on it and is still down
};

std::map<HWND, Button> g_buttons;

DWORD type_of(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    return window ? window->style & 0x0F : BS_PUSHBUTTON;
}

bool is_radio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

bool is_checkable(DWORD type) { return is_radio(type) || type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }

LRESULT dialog_code(DWORD type)
{
    switch (type) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

// An automatic radio button checks itself and clears the others of its group.
void check_radio_in_group(HWND button)
{
    const HWND hDlg = dialog_of(button);
    for (HWND other : group_of(hDlg, button))
        if (other != button && type_of(other) == BS_AUTORADIOBUTTON)
            SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
}

void set_pushed(HWND hWnd, Button& button, bool pushed)
{
    if (button.pushed == pushed)
        return;
    button.pushed = pushed;
    InvalidateRect(hWnd, nullptr, FALSE);
}

// The press is over: inside the button it is a click, outside it is nothing.
void release(HWND hWnd, Button& button, bool inside)
{
    if (!button.pushed)
        return;
    set_pushed(hWnd, button, false);
    if (inside)
        click_button(hWnd);
}

void stop_tracking(HWND hWnd, Button& button)
{
    if (!std::exchange(button.tracking, false))
        return;
    if (GetCapture() == hWnd)
        ReleaseCapture();
}

bool takes_input(HWND hWnd) { return IsWindowEnabled(hWnd) && type_of(hWnd) != BS_GROUPBOX; }

bool inside(HWND hWnd, LPARAM point)
{
    RECT client {};
    return GetClientRect(hWnd, &client) && PtInRect(&client, MAKEPOINT(point));
}

}  // namespace

void click_button(HWND hWnd)
{
    switch (type_of(hWnd)) {
    case BS_AUTOCHECKBOX:
        SendMessage(hWnd, BM_SETCHECK, SendMessage(hWnd, BM_GETCHECK, 0, 0) ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTORADIOBUTTON:
        check_radio_in_group(hWnd);
        break;
    default:
        break;
    }
    notify_parent(hWnd, BN_CLICKED);
}

LRESULT CALLBACK button_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        g_buttons[hWnd] = Button {};
        return 0;
    }
    auto found = g_buttons.find(hWnd);
    if (found == g_buttons.end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    Button& button = found->second;
    switch (message) {
    case WM_DESTROY:
        g_buttons.erase(found);
        return 0;
    case WM_GETDLGCODE:
        return dialog_code(type_of(hWnd));
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return window_text_message(hWnd, message, wParam, lParam);
    case BM_GETCHECK:
        return is_checkable(type_of(hWnd)) ? button.check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (is_checkable(type_of(hWnd)) && button.check != (wParam ? BST_CHECKED : BST_UNCHECKED)) {
            button.check = wParam ? BST_CHECKED : BST_UNCHECKED;
            InvalidateRect(hWnd, nullptr, FALSE);
        }
        return 0;
    case BM_GETSTATE:
        return button.check | (button.pushed ? pushed_state : 0) | (button.focused ? focus_state : 0);
    case BM_SETSTATE:
        set_pushed(hWnd, button, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        if (Window* window = find_window(hWnd))
            window->style = (window->style & ~0x0FUL) | (wParam & 0x0F);
        InvalidateRect(hWnd, nullptr, FALSE);
        return 0;
    case WM_NCHITTEST:
        return type_of(hWnd) == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProc(hWnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (takes_input(hWnd)) {
            SetFocus(hWnd);
            SetCapture(hWnd);
            button.tracking = true;
            set_pushed(hWnd, button, true);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (button.tracking)
            set_pushed(hWnd, button, inside(hWnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (button.tracking) {
            stop_tracking(hWnd, button);
            release(hWnd, button, inside(hWnd, lParam));
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && takes_input(hWnd) && !button.tracking)
            set_pushed(hWnd, button, true);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && !button.tracking)
            release(hWnd, button, true);
        return 0;
    case WM_SETFOCUS:
        button.focused = true;
        return 0;
    case WM_KILLFOCUS:
        button.focused = false;
        stop_tracking(hWnd, button);
        set_pushed(hWnd, button, false);
        return 0;
    case WM_ENABLE:
        if (!wParam) {
            stop_tracking(hWnd, button);
            set_pushed(hWnd, button, false);
        }
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace win16
