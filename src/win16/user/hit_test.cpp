// Which window lies under a point: WindowFromPoint, ChildWindowFromPoint,
// and the window a mouse message goes to.
//
// The search goes down from the topmost top-level window, each level's
// children topmost first; a child made earlier lies above the ones made after
// it, so a dialog's controls stack in template order. Hidden windows are skipped; a window
// answering WM_NCHITTEST with HTTRANSPARENT (a static control, a group box)
// lets the point through to the sibling beneath; a disabled child takes no
// mouse input, so the point stays with its parent.
#include "user/hit_test.h"

#include "user/window_manager.h"
#include "user/window_table.h"

namespace win16 {

namespace {

bool holds(const Window& window, POINT origin, POINT point)
{
    return point.x >= origin.x && point.y >= origin.y && point.x < origin.x + window.width
        && point.y < origin.y + window.height;
}

LPARAM packed(POINT point) { return MAKELONG(point.x, point.y); }

// The innermost child of parent under the point that takes it, else parent.
HWND child_under(HWND parent, POINT screen)
{
    for (HWND hWnd : child_windows(parent)) {
        const Window* child = find_window(hWnd);
        if (!child || !child->visible || !holds(*child, screen_origin(hWnd), screen))
            continue;
        if (!child->enabled)
            return parent;
        if (static_cast<LONG>(SendMessage(hWnd, WM_NCHITTEST, 0, packed(screen))) == HTTRANSPARENT)
            continue;
        return child_under(hWnd, screen);
    }
    return parent;
}

}  // namespace

POINT screen_origin(HWND hWnd)
{
    POINT origin {0, 0};
    for (const Window* window = find_window(hWnd); window; window = find_window(window->parent)) {
        origin.x += window->x;
        origin.y += window->y;
    }
    return origin;
}

HWND window_under(HWND top_level, POINT screen)
{
    const Window* window = find_window(top_level);
    if (!window || !window->visible || !holds(*window, screen_origin(top_level), screen))
        return 0;
    return child_under(top_level, screen);
}

}  // namespace win16

using namespace win16;

HWND WINAPI WindowFromPoint(POINT point)
{
    for (HWND top : z_order())
        if (const HWND found = window_under(top, point))
            return found;
    return 0;
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point)
{
    const Window* window = find_window(parent);
    if (!window || point.x < 0 || point.y < 0 || point.x >= window->width || point.y >= window->height)
        return 0;
    for (HWND hWnd : child_windows(parent)) {
        const Window* child = find_window(hWnd);
        if (child && point.x >= child->x && point.y >= child->y && point.x < child->x + child->width
            && point.y < child->y + child->height)
            return hWnd;
    }
    return parent;
}

void WINAPI ClientToScreen(HWND hWnd, POINT FAR* point)
{
    const POINT origin = screen_origin(hWnd);
    point->x += origin.x;
    point->y += origin.y;
}

void WINAPI ScreenToClient(HWND hWnd, POINT FAR* point)
{
    const POINT origin = screen_origin(hWnd);
    point->x -= origin.x;
    point->y -= origin.y;
}
