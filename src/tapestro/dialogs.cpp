// The procedures of the About box and the settings dialog.
#include "tapestro/dialogs.h"

#include "bitmap/draw_bitmap.h"
#include "settings/settings_dlg.h"
#include "tapestro/application.h"
#include "tapestro/resource_ids.h"
#include "tapestro/tapestro.h"

// The About box's logo and its frame, while the box is up.
HBITMAP hLogoBitmap = 0;
HWND hLogoFrame = 0;
HWND hAboutDlg = 0;

BOOL CALLBACK AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        hAboutDlg = hDlg;
        // Without its logo the box shows an empty frame.
        hLogoBitmap = LoadBitmap(theApp->hInstance, "Quillmark");
        hLogoFrame = GetDlgItem(hDlg, IDC_LOGO);
        return TRUE;
    case WM_PAINT: {
        const HDC hdc = GetDC(hLogoFrame);
        DrawBitmap(hdc, hLogoBitmap, 1, 1);
        ReleaseDC(hLogoFrame, hdc);
        return FALSE;
    }
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            DeleteObject(hLogoBitmap);
            hLogoBitmap = 0;
            EndDialog(hDlg, 0);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CALLBACK SettingsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        theSettingsDlg = new SettingsDlg(hDlg);
        return FALSE;
    }
    // A dialog that ends other than by OK or Cancel (the program is quitting)
    // takes its object along.
    if (message == WM_DESTROY) {
        delete theSettingsDlg;
        theSettingsDlg = nullptr;
        return FALSE;
    }
    // Without its object (it is gone once OK or Cancel ended the dialog) the
    // dialog ignores what would need it.
    if (!theSettingsDlg)
        return FALSE;
    switch (message) {
    case WM_NEWNAME:
        theSettingsDlg->NewName(reinterpret_cast<char*>(lParam));
        return TRUE;
    case WM_SETVALUES:
        theSettingsDlg->SetValues(static_cast<int>(wParam), static_cast<DWORD>(lParam));
        return TRUE;
    case WM_COMMAND:
        break;
    default:
        return FALSE;
    }
    switch (wParam) {
    case IDOK:
        theSettingsDlg->SendValues();
        [[fallthrough]];
    case IDCANCEL:
        delete theSettingsDlg;
        theSettingsDlg = nullptr;
        EndDialog(hDlg, 0);
        return TRUE;
    case IDC_ON:
    case IDC_OFF:
        theSettingsDlg->CheckRadio(wParam);
        return TRUE;
    case IDC_RANDOMIZE:
        SendMessage(GetParent(hDlg), WM_RANDOMIZE, 0, 0);
        return TRUE;
    case IDC_BROWSE:
        theSettingsDlg->Browse();
        return TRUE;
    case IDC_UNITS:
        if (HIWORD(lParam) == CBN_SELCHANGE)
            theSettingsDlg->ChangeUnits();
        return FALSE;
    case IDC_HELPBTN:
        SendMessage(GetParent(hDlg), WM_SYSCOMMAND, IDM_HELP, 0);
        return TRUE;
    default:
        return FALSE;
    }
}
