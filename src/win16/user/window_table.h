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
    HWND parent = 0;
    bool accepts_files = false;
    bool destroying = false;
};

// The window behind a handle, or null when there is none.
Window* find_window(HWND);
// The windows without a parent, oldest first.
std::vector<HWND> top_level_windows();

}  // namespace win16
