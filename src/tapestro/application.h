// The state of the running program and the handler of everything that
// reaches the main window: it owns the wallpaper changer, holds the two
// settings and runs the one-minute timer that decides when a change is due.
#pragma once

#include "changer/paper_changer.h"
#include "win16.h"

class Application {
public:
    Application(HWND hWnd, const CREATESTRUCT* create);

    // Settings in the profile.
    void readINI(DWORD& interval, int& autoChange);
    void saveSetup();
    int askToSave();
    int CanClose();

    // The countdown and its timer.
    void resetCounter();
    void updateTimer(int on);

    // One member per message of the main window.
    LONG WMTimerTick(int, long);
    LONG WMQueryOpen(int, long);
    LONG WMRandomize(int, long);
    LONG WMChangePaper(int, long lParam);
    LONG WMDropFiles(int hDrop, long);
    LONG WMINIChange(int, long);
    void WMSettingsUp(unsigned hDlg);
    void UpdateValues(int flag, DWORD ms);
    void ShutDownWindow();

    // The system menu's commands.
    void modifyMenu();
    LONG WMSysCommand(int wParam, long lParam);
    void settingsDialog();
    void makeAboutBox();

    HWND hWnd;
    HINSTANCE hInstance;
    HWND hSettingsDlg;  // the open settings dialog, 0 when none
    PaperChanger* paperChanger;
    int autoChange;     // 1 On, 0 Off
    UINT timerId;       // 0 while no timer runs
    DWORD autoInterval; // milliseconds, whole minutes
    DWORD lastChangeTick;
    int helpUsed;
    // The settings as this program last read them from the profile or wrote
    // them there: a WM_WININICHANGE takes them in only when they differ.
    DWORD knownInterval;
    int knownAutoChange;

private:
    template <typename Change>
    void changeOnce(Change change);
    // Whether hDlg is the settings dialog now opening, announcing itself.
    bool settingsAnnounced(HWND hDlg);
};
