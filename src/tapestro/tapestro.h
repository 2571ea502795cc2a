// The program's own messages, commands and globals.
#pragma once

#include "win16.h"

class Application;

// Private messages between the main window, the settings dialog and other programs.
#define WM_CHANGEPAPER (WM_USER + 0)   // lParam: the path of the chosen bitmap (sent)
#define WM_RANDOMIZE (WM_USER + 1)     // change to a random bitmap now
#define WM_SETTINGSUP (WM_USER + 2)    // wParam: the settings dialog, announcing itself
#define WM_NEWNAME (WM_USER + 3)       // lParam: the current wallpaper's path (to the dialog)
#define WM_UPDATEVALUES (WM_USER + 4)  // wParam: AutoChange, lParam: interval in ms (from the dialog)
#define WM_SETVALUES (WM_USER + 5)     // wParam: AutoChange, lParam: interval in ms (to the dialog)

// Commands of the icon's system menu.
#define IDM_SETTINGS 50
#define IDM_RANDOMIZE 51  // for other programs; not in the menu
#define IDM_ABOUT 52
#define IDM_HELP 53
#define IDM_SAVESETUP 54

// The one change timer: a tick a minute decides whether the wallpaper is due.
#define CHANGE_TIMER_ID 1
#define CHANGE_TIMER_PERIOD 60000

extern Application* theApp;

LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
