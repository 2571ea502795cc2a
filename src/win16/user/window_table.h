// The layer's registry of window classes and windows.
#pragma once

#include <string>
#include <vector>

#include "win16.h"

namespace win16 {

struct Window {
    std::string class_name;
    std::string title;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = 0;
    DWORD style = 0;
    HWND parent = 0;  // a child's parent window
    HWND owner = 0;   // a top-level window's owner (a dialog's main window)
    bool accepts_files = false;
    bool destroying = false;
    bool visible = false;
    bool iconic = false;
    bool maximized = false;
    bool enabled = true;
    HMENU system_menu = 0;  // made on the first GetSystemMenu
    // Place and size in pixels, relative to the parent (the screen for a
    // top-level window).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    WORD id = 0;  // a child's control id
};

// The window behind a handle, or null when there is none.
Window* find_window(HWND);
// The windows without a parent, oldest first.
std::vector<HWND> top_level_windows();
// The children of a window, oldest first, which is the order they are drawn in.
std::vector<HWND> child_windows(HWND parent);
// The style its class was registered with (CS_DBLCLKS ...).
UINT class_style(HWND);
// The icon that the window's class was registered with; 0 for none.
HICON class_icon(HWND);
// The oldest top-level window of this process with the class (without regard
// to case) and title; a null class or title matches any. 0 when none.
HWND find_local_top_level(const char* class_name, const char* title);

}  // namespace win16
