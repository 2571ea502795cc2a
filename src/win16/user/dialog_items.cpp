// A dialog's controls by id, and the small services around dialogs.
#include "gdi/system_font.h"
#include "user/dialog.h"
#include "user/window_table.h"

using namespace win16;

// The first control of the dialog's template with that id; 0 when none.
HWND WINAPI GetDlgItem(HWND hDlg, int id)
{
    const Dialog* dialog = find_dialog(hDlg);
    if (!dialog)
        return 0;
    for (HWND control : dialog->items)
        if (IsWindow(control) && GetDlgCtrlID(control) == static_cast<WORD>(id))
            return control;
    return 0;
}

int WINAPI GetDlgCtrlID(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    return window ? window->id : 0;
}

UINT WINAPI GetDlgItemText(HWND hDlg, int id, LPSTR text, int size)
{
    const HWND control = GetDlgItem(hDlg, id);
    if (!control) {
        if (text && size > 0)
            text[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(control, text, size));
}

void WINAPI SetDlgItemText(HWND hDlg, int id, LPCSTR text) { SetWindowText(GetDlgItem(hDlg, id), text); }

LRESULT WINAPI SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND control = GetDlgItem(hDlg, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

// Checks checkId and clears the other ids from firstId to lastId.
void WINAPI CheckRadioButton(HWND hDlg, int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(hDlg, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int id)
{
    return static_cast<UINT>(SendDlgItemMessage(hDlg, id, BM_GETCHECK, 0, 0));
}

void WINAPI CheckDlgButton(HWND hDlg, int id, UINT check) { SendDlgItemMessage(hDlg, id, BM_SETCHECK, check, 0); }

LONG WINAPI GetDialogBaseUnits(void) { return MAKELONG(dialog_base_width, dialog_base_height); }

FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE /*instance*/) { return proc; }

void WINAPI FreeProcInstance(FARPROC /*proc*/) { }
