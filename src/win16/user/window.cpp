// Window classes and windows.
#include <map>
#include <string>
#include <strings.h>

#include "ipc/ipc.h"
#include "kernel/handle_table.h"
#include "user/menu.h"
#include "user/message_hook.h"
#include "user/queue.h"
#include "user/timer.h"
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

std::vector<HWND> child_windows(HWND parent)
{
    if (!parent)
        return {};
    return g_windows.handles_where([parent](const Window& window) { return window.parent == parent; });
}

HICON class_icon(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    if (!window)
        return 0;
    const auto cls = g_classes.find(window->class_name);
    return cls == g_classes.end() ? 0 : cls->second.hIcon;
}

HWND find_local_top_level(const char* class_name, const char* title)
{
    for (HWND top : top_level_windows()) {
        const Window* window = find_window(top);
        if ((!class_name || strcasecmp(window->class_name.c_str(), class_name) == 0)
            && (!title || window->title == title))
            return top;
    }
    return 0;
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
    window.owner = (style & WS_CHILD) ? 0 : parent;
    window.visible = (style & WS_VISIBLE) != 0;
    window.iconic = (style & WS_MINIMIZE) != 0;
    // A place or size left to the system starts at 0; a child's menu handle is its id.
    auto given = [](int value) { return value == CW_USEDEFAULT ? 0 : value; };
    window.x = given(x);
    window.y = given(y);
    window.width = given(width);
    window.height = given(height);
    window.id = (style & WS_CHILD) ? menu : 0;
    const bool top_level = window.parent == 0;
    const HWND hWnd = win16::g_windows.add(std::move(window));
    if (!hWnd)
        return 0;
    // Other processes can find a top-level window from now on.
    if (top_level)
        win16::ipc::start_listening();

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
    for (HWND child : win16::child_windows(hWnd))
        DestroyWindow(child);
    win16::kill_window_timers(hWnd);
    win16::forget_posted_messages(hWnd);
    if (const win16::Window* gone = find_window(hWnd))
        win16::destroy_menu(gone->system_menu);
    win16::g_windows.remove(hWnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return find_window(hWnd) != nullptr; }

HWND WINAPI FindWindow(LPCSTR className, LPCSTR windowName)
{
    if (const HWND local = win16::find_local_top_level(className, windowName))
        return local;
    return win16::ipc::find_remote_window(className, windowName);
}

BOOL WINAPI ShowWindow(HWND hWnd, int showCommand)
{
    win16::Window* window = find_window(hWnd);
    if (!window)
        return FALSE;
    const BOOL was_visible = window->visible;
    switch (showCommand) {
    case SW_HIDE:
        window->visible = false;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        window->visible = true;
        window->iconic = true;
        window->maximized = false;
        break;
    case SW_SHOWMAXIMIZED:
        window->visible = true;
        window->iconic = false;
        window->maximized = true;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        window->visible = true;
        window->iconic = false;
        window->maximized = false;
        break;
    default:  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE keep the state
        window->visible = true;
        break;
    }
    return was_visible;
}

void WINAPI UpdateWindow(HWND /*hWnd*/)
{
    // Painting is the front end's; there is nothing pending to flush here.
}

BOOL WINAPI IsIconic(HWND hWnd)
{
    const win16::Window* window = find_window(hWnd);
    return window && window->iconic;
}

BOOL WINAPI IsWindowVisible(HWND hWnd)
{
    const win16::Window* window = find_window(hWnd);
    return window && window->visible;
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL enable)
{
    win16::Window* window = find_window(hWnd);
    if (!window)
        return FALSE;
    const bool was_disabled = !window->enabled;
    if (window->enabled != (enable != FALSE)) {
        window->enabled = enable != FALSE;
        SendMessage(hWnd, WM_ENABLE, static_cast<WPARAM>(window->enabled), 0);
    }
    return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd)
{
    const win16::Window* window = find_window(hWnd);
    return window && window->enabled;
}

// A child's parent, or a top-level window's owner, as on the real system.
HWND WINAPI GetParent(HWND hWnd)
{
    const win16::Window* window = find_window(hWnd);
    if (!window)
        return 0;
    return window->parent ? window->parent : window->owner;
}
