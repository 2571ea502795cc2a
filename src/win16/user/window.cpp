// Window classes and windows.
#include <map>
#include <string>
#include <strings.h>

#include "driver.h"
#include "ipc/ipc.h"
#include "kernel/handle_table.h"
#include "user/menu.h"
#include "user/message_hook.h"
#include "user/queue.h"
#include "user/timer.h"
#include "user/window_manager.h"
#include "user/window_table.h"

namespace win16 {

namespace {

// Two names of which neither sorts before the other are one key to the map, so "Edit" and "EDIT"
// share an entry.
struct ClassLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// Class names match without regard to case.
std::map<std::string, WNDCLASS, ClassLess> g_classes;
HandleTable<Window> g_windows(0x0100);

}  // namespace

// The pointer is good only while the window is in the table. Sending a message can run code that
// destroys the window, so look it up again afterwards.
Window* find_window(HWND hWnd) { return g_windows.find(hWnd); }

// The handles are a copy, so a caller may create or destroy windows while walking them.
std::vector<HWND> top_level_windows()
{
    return g_windows.handles_where([](const Window& window) { return window.parent == 0; });
}

std::vector<HWND> child_windows(HWND parent)
{
    // Top-level windows carry 0 as their parent, so without this test they would all be returned
    // as children of 0.
    if (!parent)
        return {};
    return g_windows.handles_where([parent](const Window& window) { return window.parent == parent; });
}

UINT class_style(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    if (!window)
        return 0;
    const auto cls = g_classes.find(window->class_name);
    return cls == g_classes.end() ? 0 : cls->second.style;
}

// A child's change shows as its part of the parent drawn anew; a top-level
// window's change is the front end's to show.
void child_changed(const Window& child)
{
    // The child's place is already in the parent's client coordinates. A child at x 10 with width
    // 30 gives 10 to 40, the right edge not included.
    const RECT part {child.x, child.y, child.x + child.width, child.y + child.height};
    InvalidateRect(child.parent, &part, TRUE);
}

HICON class_icon(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    if (!window)
        return 0;
    const auto cls = g_classes.find(window->class_name);
    return cls == g_classes.end() ? 0 : cls->second.hIcon;
}

// Unlike the class, the title has to match exactly, case included.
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
    // An existing entry is left untouched, so registering a name twice keeps the first class and
    // fails.
    auto [it, inserted] = win16::g_classes.try_emplace(wndClass->lpszClassName, *wndClass);
    if (!inserted)
        return FALSE;  // already registered
    // The caller's string may not last, so the stored class points at the map's own key, which
    // stays in place until the class is erased.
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
    // An exact comparison is enough, because CreateWindow stores the registered spelling of the
    // name and not the caller's.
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
    // Only a child needs a living parent here. For a top-level window the same argument becomes
    // the owner and is not checked.
    if ((style & WS_CHILD) && !find_window(parent))
        return 0;

    win16::Window window;
    window.class_name = cls->first;
    window.title = windowName ? windowName : "";
    window.procedure = cls->second.lpfnWndProc;
    window.instance = instance;
    window.style = style;
    // Just one of parent and owner can be set. The rest of the code takes a parent of 0 to mean a
    // top-level window.
    window.parent = (style & WS_CHILD) ? parent : 0;
    window.owner = (style & WS_CHILD) ? 0 : parent;
    window.visible = (style & WS_VISIBLE) != 0;
    window.iconic = (style & WS_MINIMIZE) != 0;
    window.enabled = (style & WS_DISABLED) == 0;
    // A place or size left to the system starts at 0; a child's menu handle is its id.
    auto given = [](int value) { return value == CW_USEDEFAULT ? 0 : value; };
    window.x = given(x);
    window.y = given(y);
    window.width = given(width);
    window.height = given(height);
    window.id = (style & WS_CHILD) ? menu : 0;
    // Read now, because the next line moves the window into the table.
    const bool top_level = window.parent == 0;
    const HWND hWnd = win16::g_windows.add(std::move(window));
    if (!hWnd)
        return 0;
    // Other processes can find a top-level window from now on.
    if (top_level) {
        // This comes before WM_CREATE, so the window is in the stacking order and known to the
        // driver when its procedure first runs.
        win16::ipc::start_listening();
        win16::add_to_z_order(hWnd);
        win16::driver().window_created(hWnd);
    }

    // The procedure gets the arguments as the caller gave them. A CW_USEDEFAULT stays as it is
    // here, though the window itself starts at 0.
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
    // A procedure that answers -1 refuses the creation. The window is already in the table, so it
    // goes the usual way and still hears WM_DESTROY.
    if (win16::deliver(win16::Delivery::sent, hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hWnd);
        return 0;
    }
    // The WM_CREATE handler may have destroyed or hidden the window, so it is looked up again and
    // shown only if it is still visible.
    if (const win16::Window* made = find_window(hWnd); made && made->visible) {
        if (top_level)
            win16::driver().window_shown(hWnd, true);
        else
            win16::child_changed(*made);
    }
    return hWnd;
}

BOOL WINAPI DestroyWindow(HWND hWnd)
{
    win16::Window* window = find_window(hWnd);
    // The flag stops a second run when a handler calls DestroyWindow again for a window already on
    // its way out.
    if (!window || window->destroying)
        return FALSE;
    window->destroying = true;
    // Kept in a local, since the pointer should not be relied on once handlers have run.
    const bool top_level = window->parent == 0;
    // The activation and the capture move on while the window can still be found by its handle.
    if (top_level)
        win16::window_leaving(hWnd);
    else if (window->visible)
        win16::child_changed(*window);
    if (GetCapture() == hWnd)
        ReleaseCapture();
    // The window and its children are still in the table, so the handler can read their state for
    // the last time.
    win16::deliver(win16::Delivery::sent, hWnd, WM_DESTROY, 0, 0);
    // Children go after their parent has heard of its end.
    for (HWND child : win16::child_windows(hWnd))
        DestroyWindow(child);
    // These follow WM_DESTROY, so that timers set and messages posted by its handler are dropped
    // too.
    win16::kill_window_timers(hWnd);
    win16::forget_posted_messages(hWnd);
    if (const win16::Window* gone = find_window(hWnd))
        win16::destroy_menu(gone->system_menu);
    if (top_level) {
        win16::remove_from_z_order(hWnd);
        win16::driver().window_destroyed(hWnd);
    }
    // The entry goes last, because the steps before it still find the window by its handle.
    win16::g_windows.remove(hWnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return find_window(hWnd) != nullptr; }

HWND WINAPI FindWindow(LPCSTR className, LPCSTR windowName)
{
    // A window of this process wins; others are asked only when none matches here.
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
    const bool was_iconic = window->iconic;
    // Activation is the default, and the cases that must leave the active window alone clear this.
    bool activates = true;
    switch (showCommand) {
    case SW_HIDE:
        window->visible = false;
        activates = false;
        break;
    // Falls through to minimize like the cases below, only without activating.
    case SW_SHOWMINNOACTIVE:
        activates = false;
        [[fallthrough]];
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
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
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        window->visible = true;
        activates = false;
        break;
    default:  // SW_SHOW keeps the state
        window->visible = true;
        break;
    }
    const bool changed = window->visible != (was_visible != FALSE) || window->iconic != was_iconic;
    // A child is drawn as part of its parent and is not activated, so redrawing its place is all
    // there is to do.
    if (window->parent) {
        if (changed)
            win16::child_changed(*window);
        return was_visible;
    }
    if (!window->visible)
        win16::window_leaving(hWnd);
    if (changed)
        win16::driver().window_shown(hWnd, window->visible);
    // The window is checked afresh, as the calls above may have changed what exists. A disabled
    // window is shown but not made active.
    if (activates && IsWindow(hWnd) && IsWindowEnabled(hWnd))
        win16::activate(hWnd, WA_ACTIVE);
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
    // The result tells the state before the call: TRUE when the window was disabled, whatever is
    // asked for now.
    const bool was_disabled = !window->enabled;
    // When the state already fits, neither the driver nor the window hears anything.
    if (window->enabled != (enable != FALSE)) {
        window->enabled = enable != FALSE;
        // A disabled window must not go on receiving the mouse through the capture.
        if (!window->enabled && GetCapture() == hWnd)
            ReleaseCapture();
        if (window->parent)
            win16::child_changed(*window);
        else
            win16::driver().window_enabled(hWnd, window->enabled);
        // A menu opened by this window holds the capture in a window of its own, so the test above
        // does not catch it.
        if (!window->enabled && !window->parent)
            win16::cancel_owned_capture(hWnd);
        // Sent after the flag has changed, so that a handler asking IsWindowEnabled gets the new
        // state. The window is not touched after this, as the handler may destroy it.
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

BOOL WINAPI PtInRect(const RECT FAR* rect, POINT point)
{
    // The left and top edges belong to the rectangle, the right and bottom do not: from 0 to 10
    // holds 0 to 9. A null rectangle holds no point.
    return rect && point.x >= rect->left && point.y >= rect->top && point.x < rect->right && point.y < rect->bottom;
}

BOOL WINAPI GetWindowRect(HWND hWnd, RECT FAR* rect)
{
    const win16::Window* window = find_window(hWnd);
    if (!window || !rect)
        return FALSE;
    // The stored place of a child is relative to its parent, so the screen position comes from
    // mapping the window's client origin.
    POINT origin {0, 0};
    ClientToScreen(hWnd, &origin);
    *rect = RECT {origin.x, origin.y, origin.x + window->width, origin.y + window->height};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, RECT FAR* rect)
{
    const win16::Window* window = find_window(hWnd);
    if (!window || !rect)
        return FALSE;
    *rect = RECT {0, 0, window->width, window->height};
    return TRUE;
}

// A top-level window's place is its client area on the screen; a child's is
// in its parent's client area. WM_MOVE and WM_SIZE tell the window.
BOOL WINAPI MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL /*repaint*/)
{
    win16::Window* window = find_window(hWnd);
    if (!window)
        return FALSE;
    // Both are worked out before the fields change, and they later decide which messages are sent.
    // An unchanged place and size sends nothing.
    const bool moved = window->x != x || window->y != y;
    const bool sized = window->width != width || window->height != height;
    if (!moved && !sized)
        return TRUE;
    // The old place is redrawn here and the new one after the change. A child 20 wide going from x
    // 0 to 50 needs 0 to 20 cleared and 50 to 70 drawn.
    if (window->parent && window->visible)
        win16::child_changed(*window);
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    if (window->parent && window->visible)
        win16::child_changed(*window);
    else if (!window->parent)
        win16::driver().window_moved(hWnd, RECT {x, y, x + width, y + height});
    // The new place is stored before either message goes out. The WM_MOVE handler may move or
    // destroy the window, so from here only the locals and arguments are used.
    if (moved)
        SendMessage(hWnd, WM_MOVE, 0, MAKELONG(x, y));
    if (sized)
        SendMessage(hWnd, WM_SIZE, 0, MAKELONG(width, height));
    return TRUE;
}

void WINAPI InvalidateRect(HWND hWnd, const RECT FAR* rect, BOOL /*erase*/)
{
    const win16::Window* window = find_window(hWnd);
    if (!window)
        return;
    // No rectangle means the whole window.
    RECT part = rect ? *rect : RECT {0, 0, window->width, window->height};
    // In the top-level window's client coordinates.
    for (; window && window->parent; window = find_window(window->parent)) {
        // A hidden window on the way up hides all within it, so nothing needs drawing.
        if (!window->visible)
            return;
        // Each step adds the window's place in its parent. A corner at 0,0 in a child at 10,20,
        // whose parent is itself a child at 5,5, ends at 15,25.
        part.left += window->x;
        part.right += window->x;
        part.top += window->y;
        part.bottom += window->y;
        // The handle climbs along with the window, so the driver is given the top-level one.
        hWnd = window->parent;
    }
    if (window && window->visible)
        win16::driver().window_invalidated(hWnd, part);
}

LONG WINAPI GetWindowLong(HWND hWnd, int index)
{
    const win16::Window* window = find_window(hWnd);
    if (!window || index != GWL_STYLE)
        return 0;
    // The stored style dates from creation, so these three bits are replaced from the current
    // flags. A window created hidden and shown later reports WS_VISIBLE.
    DWORD style = window->style & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE);
    style |= (window->visible ? WS_VISIBLE : 0) | (window->enabled ? 0 : WS_DISABLED) | (window->iconic ? WS_MINIMIZE : 0);
    return static_cast<LONG>(style);
}

HWND WINAPI GetWindow(HWND hWnd, UINT relation)
{
    const win16::Window* window = find_window(hWnd);
    // Only GW_OWNER is answered; other relations give 0, and so does a child, which has a parent
    // but no owner.
    return window && relation == GW_OWNER ? window->owner : 0;
}
