// The dialog procedures of the main module.
#pragma once

#include "win16.h"

extern HBITMAP hLogoBitmap;
extern HWND hLogoFrame;
// The About box while it is up, else 0.
extern HWND hAboutDlg;

BOOL CALLBACK AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SettingsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
