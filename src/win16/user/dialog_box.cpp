// Modal dialog boxes: built from a template (a resource, or one made in
// memory), run in a nested loop that gives each message to IsDialogMessage,
// ended by EndDialog.
//
// A dialog window's place and size are its client area in pixels, on the
// screen; the frame and caption that a front end draws lie outside.
#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "gdi/system_font.h"
#include "kernel/resources.h"
#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/dialog_template.h"
#include "user/input.h"
#include "user/window_table.h"
#include "user/window_text.h"

namespace win16 {

namespace {

std::map<HWND, Dialog*> g_dialogs;

// What a dialog does with the messages its procedure leaves alone.
LRESULT default_dialog_processing(HWND hDlg, Dialog& dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Closing is Cancel, by the same road as a click on the button.
        PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(GetDlgItem(hDlg, IDCANCEL), BN_CLICKED));
        return 0;
    case WM_NEXTDLGCTL: {
        // lParam's low word set: wParam is the control; else the next (wParam
        // 0) or previous tab stop after the focus.
        const HWND control = LOWORD(lParam) ? static_cast<HWND>(wParam) : next_tab_item(hDlg, GetFocus(), wParam);
        if (control && dialog_of(control) == hDlg)
            focus_dialog_item(control);
        return 0;
    }
    case DM_GETDEFID:
        return dialog.default_id ? MAKELONG(dialog.default_id, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        dialog.default_id = wParam;
        dialog_focus_changed(hDlg, GetFocus());
        return TRUE;
    case WM_ACTIVATE:
        // The focus leaves with the activation and comes back to the same control.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (dialog_of(GetFocus()) == hDlg)
                dialog.saved_focus = GetFocus();
        } else if (dialog.saved_focus && IsWindow(dialog.saved_focus) && !HIWORD(lParam)) {
            SetFocus(dialog.saved_focus);
        }
        return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return window_text_message(hDlg, message, wParam, lParam);
    default:
        return DefWindowProc(hDlg, message, wParam, lParam);
    }
}

// The owner takes input again before the dialog hides, so that the
// activation goes back to it.
void enable_owner(Dialog& dialog)
{
    if (const HWND owner = std::exchange(dialog.owner_to_enable, 0); IsWindow(owner))
        EnableWindow(owner, TRUE);
}

// The dialog class: every message goes to the dialog procedure first; what
// it returns FALSE for gets the default processing. WM_INITDIALOG's result
// is the procedure's own.
LRESULT CALLBACK dialog_class_procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        g_dialogs[hDlg] = static_cast<Dialog*>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams);
    const auto found = g_dialogs.find(hDlg);
    if (found == g_dialogs.end())
        return DefWindowProc(hDlg, message, wParam, lParam);
    Dialog& dialog = *found->second;
    const BOOL handled = dialog.procedure ? dialog.procedure(hDlg, message, wParam, lParam) : FALSE;
    LRESULT result = 0;
    if (message == WM_INITDIALOG)
        result = handled;
    else if (!handled)
        result = default_dialog_processing(hDlg, dialog, message, wParam, lParam);
    if (message == WM_DESTROY)
        g_dialogs.erase(hDlg);
    return result;
}

void register_dialog_classes()
{
    WNDCLASS wc {};
    wc.lpfnWndProc = dialog_class_procedure;
    wc.lpszClassName = dialog_class_name;
    RegisterClass(&wc);
    register_control_classes();
}

// Creates the dialog window and its controls; 0 when one of them cannot be made.
HWND create_dialog(const DialogTemplate& layout, HINSTANCE instance, HWND owner, Dialog& dialog)
{
    int x = dialog_units_to_x(layout.x);
    int y = dialog_units_to_y(layout.y);
    if (!(layout.style & DS_ABSALIGN) && owner) {
        const Window* window = find_window(owner);
        x += window->x;
        y += window->y;
    }
    // It shows once WM_INITDIALOG has filled it.
    const HWND hDlg = CreateWindow(dialog_class_name, layout.caption.c_str(), layout.style & ~WS_VISIBLE, x, y,
                                   dialog_units_to_x(layout.cx), dialog_units_to_y(layout.cy), owner, 0, instance,
                                   &dialog);
    if (!hDlg)
        return 0;
    for (const DialogItemTemplate& item : layout.items) {
        const HWND control = CreateWindow(item.class_name.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                          dialog_units_to_x(item.x), dialog_units_to_y(item.y),
                                          dialog_units_to_x(item.cx), dialog_units_to_y(item.cy), hDlg, item.id,
                                          instance, nullptr);
        if (!control) {
            DestroyWindow(hDlg);
            return 0;
        }
        dialog.items.push_back(control);
        if (item.class_name == "Button" && (item.style & 0x0F) == BS_DEFPUSHBUTTON && !dialog.default_id) {
            dialog.default_id = item.id;
            dialog.default_look = control;
        }
    }
    return hDlg;
}

// Handles messages until the dialog ends. A WM_QUIT ends it too, and is
// posted again for the loop outside.
void run_dialog(HWND hDlg, const Dialog& dialog)
{
    MSG msg {};
    while (!dialog.ended && IsWindow(hDlg)) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(msg.wParam);
            return;
        }
        if (!IsDialogMessage(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

}  // namespace

Dialog* find_dialog(HWND hWnd)
{
    const auto found = g_dialogs.find(hWnd);
    return found == g_dialogs.end() ? nullptr : found->second;
}

HWND dialog_of(HWND hWnd)
{
    for (const Window* window = find_window(hWnd); window; window = find_window(hWnd)) {
        if (find_dialog(hWnd))
            return hWnd;
        hWnd = window->parent;
    }
    return 0;
}

int run_modal_dialog(const DialogTemplate& layout, HINSTANCE instance, HWND owner, DLGPROC proc, LPARAM init_param)
{
    if (owner && !IsWindow(owner))
        return -1;
    register_dialog_classes();
    Dialog dialog;
    dialog.procedure = proc;
    const HWND hDlg = create_dialog(layout, instance, owner, dialog);
    if (!hDlg)
        return -1;

    const HWND focus_before = GetFocus();
    // TRUE asks the dialog manager to focus the first tab stop; otherwise
    // the procedure has set the focus, or the dialog itself takes it.
    if (SendMessage(hDlg, WM_INITDIALOG, next_tab_item(hDlg, 0, false), init_param) && IsWindow(hDlg))
        if (const HWND first = next_tab_item(hDlg, 0, false))
            focus_dialog_item(first);
    if (IsWindow(hDlg) && dialog_of(GetFocus()) != hDlg)
        SetFocus(hDlg);

    if (owner && IsWindowEnabled(owner) && IsWindow(hDlg) && !dialog.ended) {
        EnableWindow(owner, FALSE);
        dialog.owner_to_enable = owner;
    }
    if (IsWindow(hDlg) && !dialog.ended)
        ShowWindow(hDlg, SW_SHOW);
    run_dialog(hDlg, dialog);

    enable_owner(dialog);
    if (IsWindow(hDlg))
        ShowWindow(hDlg, SW_HIDE);
    if (dialog_of(GetFocus()) == hDlg)
        SetFocus(IsWindow(focus_before) ? focus_before : 0);
    // Key-up messages still queued for its windows go with them.
    input::release_keys();
    if (IsWindow(hDlg))
        DestroyWindow(hDlg);
    return dialog.result;
}

void centre_dialog(DialogTemplate& layout, ScreenSize screen)
{
    layout.x = std::max(0, (screen.width - dialog_units_to_x(layout.cx)) / 2 * 4 / dialog_base_width);
    layout.y = std::max(0, (screen.height - dialog_units_to_y(layout.cy)) / 2 * 8 / dialog_base_height);
}

}  // namespace win16

using namespace win16;

int WINAPI DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc)
{
    const Resource* resource = find_resource(ResourceType::dialog, templateName);
    if (!resource)
        return -1;
    const std::optional<DialogTemplate> layout = parse_dialog_template(
        std::string_view(reinterpret_cast<const char*>(resource->bytes.data()), resource->bytes.size()));
    if (!layout)
        return -1;
    return run_modal_dialog(*layout, instance, owner, proc, 0);
}

void WINAPI EndDialog(HWND hDlg, int result)
{
    Dialog* dialog = find_dialog(hDlg);
    if (!dialog)
        return;
    dialog->result = result;
    dialog->ended = true;
    enable_owner(*dialog);
    ShowWindow(hDlg, SW_HIDE);
    // Wakes the dialog's loop should it be waiting for input.
    PostMessage(hDlg, WM_NULL, 0, 0);
}
