// The icon's system menu and its commands.
#include "tapestro/application.h"
#include "tapestro/dialogs.h"
#include "tapestro/resource_ids.h"
#include "tapestro/tapestro.h"

void Application::modifyMenu()
{
    const HMENU menu = GetSystemMenu(hWnd, FALSE);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, IDM_SETTINGS, "Se&ttings...");
    AppendMenu(menu, MF_STRING, IDM_SAVESETUP, "Sa&ve Setup");
    AppendMenu(menu, MF_STRING, IDM_ABOUT, "&About...");
    AppendMenu(menu, MF_STRING, IDM_HELP, "&Help");
    // Restoring the icon changes the wallpaper instead, so say so.
    ModifyMenu(menu, SC_RESTORE, MF_BYCOMMAND | MF_STRING, SC_RESTORE, "&Randomize");
}

LONG Application::WMSysCommand(int wParam, long)
{
    switch (static_cast<UINT>(wParam)) {
    case IDM_SETTINGS:
        settingsDialog();
        return 0;
    case IDM_RANDOMIZE:
        SendMessage(hWnd, WM_RANDOMIZE, 0, 0);
        return 0;
    case IDM_ABOUT:
        makeAboutBox();
        return 0;
    case IDM_HELP:
        helpUsed = 1;
        WinHelp(hWnd, "TAPESTRO.HLP", HELP_INDEX, 0);
        return 0;
    case IDM_SAVESETUP:
        saveSetup();
        return 0;
    default:
        return 1;
    }
}

void Application::settingsDialog()
{
    // A request while the dialog is up (its owner is disabled, but another
    // program may ask) opens nothing; either way the main window forgets it.
    if (hSettingsDlg == 0) {
        const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(SettingsDlgProc), hInstance);
        DialogBox(hInstance, MAKEINTRESOURCE(IDD_SETTINGS), hWnd, reinterpret_cast<DLGPROC>(proc));
        FreeProcInstance(proc);
    }
    hSettingsDlg = 0;
}

void Application::makeAboutBox()
{
    const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(AboutDlgProc), hInstance);
    DialogBox(hInstance, MAKEINTRESOURCE(IDD_ABOUT), hWnd, reinterpret_cast<DLGPROC>(proc));
    FreeProcInstance(proc);
}
