// The dialog manager's keyboard: Tab and Shift+Tab over the tab stops, the
// arrows inside a group, Enter for the default button, Escape for Cancel,
// and a control's '&' letter (with Alt, or alone when the focus does not
// take characters). What a control asks for with WM_GETDLGCODE it gets.
#include <cctype>

#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/input.h"

namespace win16 {

namespace {

LRESULT dialog_code(HWND control, const MSG& msg)
{
    return SendMessage(control, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
}

// The dialog's control with the focus; 0 when the focus is elsewhere or on
// the dialog itself.
HWND focused_item(HWND hDlg)
{
    const HWND focus = GetFocus();
    return focus != hDlg && dialog_of(focus) == hDlg ? focus : 0;
}

void command(HWND hDlg, int id, HWND control)
{
    SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(control, BN_CLICKED));
}

// Enter: the push button with the focus, else the default button when it is
// enabled, else IDOK when the dialog has no default button.
void press_default(HWND hDlg)
{
    const HWND focus = focused_item(hDlg);
    if (focus && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        command(hDlg, GetDlgCtrlID(focus), focus);
        return;
    }
    const LRESULT default_id = SendMessage(hDlg, DM_GETDEFID, 0, 0);
    if (HIWORD(default_id) == DC_HASDEFID) {
        const HWND button = GetDlgItem(hDlg, LOWORD(default_id));
        if (!button || IsWindowEnabled(button))
            command(hDlg, LOWORD(default_id), button);
        return;
    }
    command(hDlg, IDOK, GetDlgItem(hDlg, IDOK));
}

// The control after a label that takes the focus, without wrapping.
HWND control_after(const std::vector<HWND>& items, std::size_t label)
{
    for (std::size_t at = label + 1; at < items.size(); ++at)
        if (takes_focus(items[at]))
            return items[at];
    return 0;
}

// Looks for the letter among the buttons and labels after the focus,
// wrapping, skipping hidden and disabled ones. A button found is focused and
// clicked; a label (a static or a group box) moves the focus to the control
// after it. False when no control has the letter.
bool choose_by_mnemonic(HWND hDlg, char letter)
{
    const Dialog* dialog = find_dialog(hDlg);
    const unsigned char wanted = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(letter)));
    if (!dialog || dialog->items.empty() || wanted == 0)
        return false;
    const std::vector<HWND> items = dialog->items;
    std::size_t start = items.size() - 1;
    for (std::size_t at = 0; at < items.size(); ++at)
        if (items[at] == GetFocus())
            start = at;
    for (std::size_t step = 1; step <= items.size(); ++step) {
        const std::size_t at = (start + step) % items.size();
        const HWND control = items[at];
        if (!IsWindowVisible(control) || !IsWindowEnabled(control))
            continue;
        const LRESULT code = SendMessage(control, WM_GETDLGCODE, 0, 0);
        if (!(code & (DLGC_BUTTON | DLGC_STATIC)))
            continue;
        char text[256];
        GetWindowText(control, text, sizeof text);
        if (static_cast<unsigned char>(mnemonic_of(text)) != wanted)
            continue;
        if (code & DLGC_STATIC) {
            if (const HWND next = control_after(items, at))
                focus_dialog_item(next);
        } else {
            focus_dialog_item(control);
            click_button(control);
        }
        return true;
    }
    return false;
}

bool is_arrow(WPARAM key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }

bool key_down(HWND hDlg, const MSG& msg)
{
    const LRESULT code = dialog_code(msg.hwnd, msg);
    if (code & DLGC_WANTALLKEYS)
        return false;
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        SendMessage(hDlg, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0, 0);
        return true;
    case VK_RETURN:
        press_default(hDlg);
        return true;
    case VK_ESCAPE:
        command(hDlg, IDCANCEL, GetDlgItem(hDlg, IDCANCEL));
        return true;
    default:
        break;
    }
    if (!is_arrow(msg.wParam) || (code & DLGC_WANTARROWS))
        return false;
    if (const HWND focus = focused_item(hDlg)) {
        const bool backward = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
        const HWND next = next_group_item(hDlg, focus, backward);
        SendMessage(hDlg, WM_NEXTDLGCTL, next, TRUE);
        // A radio button that the arrows reach unchecked is clicked, so the
        // arrows choose among a group's buttons.
        if (next != focus && GetFocus() == next && (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            && !SendMessage(next, BM_GETCHECK, 0, 0))
            click_button(next);
    }
    return true;
}

}  // namespace

}  // namespace win16

using namespace win16;

// Handles the dialog's keys itself and dispatches every other message that
// is for the dialog or one of its controls. FALSE for a message that is not.
BOOL WINAPI IsDialogMessage(HWND hDlg, MSG FAR* msg)
{
    if (!msg || !find_dialog(hDlg) || dialog_of(msg->hwnd) != hDlg)
        return FALSE;
    input::note_key_message(*msg);
    bool handled = false;
    switch (msg->message) {
    case WM_KEYDOWN:
        handled = key_down(hDlg, *msg);
        break;
    case WM_CHAR: {
        const LRESULT code = dialog_code(msg->hwnd, *msg);
        const bool wanted = (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) || (msg->wParam == '\t' && (code & DLGC_WANTTAB));
        handled = !wanted && choose_by_mnemonic(hDlg, static_cast<char>(msg->wParam));
        break;
    }
    case WM_SYSCHAR:
        handled = choose_by_mnemonic(hDlg, static_cast<char>(msg->wParam));
        break;
    default:
        break;
    }
    if (!handled) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return TRUE;
}
