// The settings dialog's state: AutoChange, the interval as count and unit,
// and the current wallpaper's name; it talks to the main window by messages.
#pragma once

#include "win16.h"

class SettingsDlg {
public:
    explicit SettingsDlg(HWND hDlg);

    void NewName(char* path);
    void CheckRadio(unsigned id);
    void SetValues(int flag, DWORD ms);
    void SendValues();
    void Browse();

    // The interval entry: count and unit to and from milliseconds.
    DWORD GetTime();
    void SetTime(DWORD ms, int unit);
    void ChangeUnits();

    HWND hDlg;
    HWND hParent;
    char paperPath[84];
    int units;
};

extern SettingsDlg* theSettingsDlg;
