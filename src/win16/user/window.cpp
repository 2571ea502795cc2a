// Window classes and windows.
#include <map>
#include <string>
#include <strings.h>

#include "kernel/handle_table.h"
#include "user/message_hook.h"
#include "user/window_table.h"

namespace win16 {

namespace {

struct ClassLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// Class names match without regard to case.
std::map<std::string, WNDCLASS, ClassLess> g_classes;
HandleTable<Window> g_windows(0x0100);

}  // namespace

Window* find_window(HWND hWnd) { return g_windows.find(hWnd); }

std::vector<HWND> top_level_windows()
{
    return g_windows.handles_where([](const Window& window) { return window.parent == 0; });
}

}  // namespace win16

using win16::find_window;

BOOL WINAPI RegisterClass(const WNDCLASS FAR* wndClass)
{
    if (!wndClass || !wndClass->lpfnWndProc || !wndClass->lpszClassName || !*wndClass->lpszClassName)
        return FALSE;
    auto [it, inserted] = win16::g_classes.try_emplace(wndClass->lpszClassName, *wndClass);
    if (!inserted)
        return FALSE;  // already registered
    it->second.lpszClassName = it->first.c_str();
    return TRUE;
}

BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE /*instance*/)
{
    if (!className)
        return FALSE;
    auto cls = win16::g_classes.find(className);
    if (cls == win16::g_classes.end())
        return FALSE;
    // A class with windows stays.
    const std::string& name = cls->first;
    if (!win16::g_windows.handles_where([&name](const win16::Window& w) { return w.class_name == name; }).empty())
        return FALSE;
    win16::g_classes.erase(cls);
    return TRUE;
}

HWND WINAPI CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    if (!className)
        return 0;
    auto cls = win16::g_classes.find(className);
    if (cls == win16::g_classes.end())
        return 0;
    if ((style & WS_CHILD) && !find_window(parent))
        return 0;

    win16::Window window;
    window.class_name = cls->first;
    window.title = windowName ? windowName : "";
    window.procedure = cls->second.lpfnWndProc;
    window.instance = instance;
    window.style = style;
    window.parent = (style & WS_CHILD) ? parent : 0;
    const HWND hWnd = win16::g_windows.add(std::move(window));
    if (!hWnd)
        return 0;

    CREATESTRUCT create {};
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cy = height;
    create.cx = width;
    create.y = y;
    create.x = x;
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    if (win16::deliver(win16::Delivery::sent, hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hWnd);
        return 0;
    }
    return hWnd;
}

BOOL WINAPI DestroyWindow(HWND hWnd)
{
    win16::Window* window = find_window(hWnd);
    if (!window || window->destroying)
        return FALSE;
    window->destroying = true;
    win16::deliver(win16::Delivery::sent, hWnd, WM_DESTROY, 0, 0);
    // Children go after their parent has heard of its end.
    for (HWND child : win16::g_windows.handles_where([hWnd](const win16::Window& w) { return w.parent == hWnd; }))
        DestroyWindow(child);
    win16::g_windows.remove(hWnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return find_window(hWnd) != nullptr; }
