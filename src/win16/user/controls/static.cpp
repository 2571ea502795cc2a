// Static controls: text left, right or centred, an icon, a white frame. They
// take neither the focus nor the mouse; their text is a label, and its '&'
// letter leads to the control after it.
#include "user/controls/controls.h"
#include "user/window_table.h"
#include "user/window_text.h"

namespace win16 {

LRESULT CALLBACK static_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The text of an icon control names the icon resource; the front end draws it.
        if (Window* window = find_window(hWnd); window && (window->style & 0x0F) == SS_ICON) {
            window->width = static_icon_size;
            window->height = static_icon_size;
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return window_text_message(hWnd, message, wParam, lParam);
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace win16
