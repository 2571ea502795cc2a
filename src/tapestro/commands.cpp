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

namespace {

// Set while the settings dialog runs, from before it announces itself.
bool settingsOpen = false;
// The running dialog once it has announced itself; kept when a second
// request clears hSettingsDlg.
HWND settingsWindow = 0;

// A dialog already up comes to the front instead of a second one.
void bringToFront(HWND hDlg)
{
    if (hDlg == 0)
        return;
    BringWindowToTop(hDlg);
    SetActiveWindow(hDlg);
}

}  // namespace

bool Application::settingsAnnounced(HWND hDlg)
{
    if (!settingsOpen || settingsWindow != 0)
        return false;
    settingsWindow = hDlg;
    return true;
}

void Application::settingsDialog()
{
    // A request while the dialog is up (its owner is disabled, but another
    // program may ask) opens nothing but brings it to the front; either way
    // the main window forgets it.
    if (settingsOpen) {
        bringToFront(settingsWindow);
    } else {
        settingsOpen = true;
        const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(SettingsDlgProc), hInstance);
        DialogBox(hInstance, MAKEINTRESOURCE(IDD_SETTINGS), hWnd, reinterpret_cast<DLGPROC>(proc));
        FreeProcInstance(proc);
        settingsOpen = false;
        settingsWindow = 0;
    }
    hSettingsDlg = 0;
}

void Application::makeAboutBox()
{
    if (hAboutDlg != 0) {
        bringToFront(hAboutDlg);
        return;
    }
    const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(AboutDlgProc), hInstance);
    DialogBox(hInstance, MAKEINTRESOURCE(IDD_ABOUT), hWnd, reinterpret_cast<DLGPROC>(proc));
    FreeProcInstance(proc);
    hAboutDlg = 0;
}
