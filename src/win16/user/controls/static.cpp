// Static controls: text left, right or centred, an icon, a white frame. They
// take neither the focus nor the mouse; their text is a label, and its '&'
// letter leads to the control after it. An icon control shows the icon that
// its text names among its instance's resources, or the one STM_SETICON gives.
#include <map>

#include "user/controls/controls.h"
#include "user/window_table.h"
#include "user/window_text.h"

namespace win16 {

namespace {

std::map<HWND, HICON> g_icons;

}  // namespace

LRESULT CALLBACK static_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The text of an icon control names the icon resource; the front end draws it.
        if (Window* window = find_window(hWnd); window && (window->style & 0x0F) == SS_ICON) {
            window->width = static_icon_size;
            window->height = static_icon_size;
            if (!window->title.empty())
                g_icons[hWnd] = LoadIcon(window->instance, window->title.c_str());
        }
        return 0;
    case WM_DESTROY:
        g_icons.erase(hWnd);
        return 0;
    case STM_SETICON: {
        const HICON old = g_icons[hWnd];
        g_icons[hWnd] = static_cast<HICON>(wParam);
        InvalidateRect(hWnd, nullptr, TRUE);
        return old;
    }
    case STM_GETICON: {
        const auto found = g_icons.find(hWnd);
        return found == g_icons.end() ? 0 : found->second;
    }
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return window_text_message(hWnd, message, wParam, lParam);
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace win16
