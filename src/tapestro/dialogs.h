// The dialog procedures of the main module.
#pragma once

#include "win16.h"

extern HBITMAP hLogoBitmap;
extern HWND hLogoFrame;

BOOL CALLBACK AboutDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SettingsDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
