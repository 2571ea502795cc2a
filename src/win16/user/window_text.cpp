#include "user/window_text.h"

#include <algorithm>
#include <cstring>

#include "driver.h"
#include "user/window_table.h"

namespace win16 {

LRESULT copy_text(std::string_view text, WPARAM size, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (size == 0 || !out)
        return 0;
    const std::size_t count = std::min<std::size_t>(text.size(), size - 1u);
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT window_text_message(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = find_window(hWnd);
    if (!window)
        return 0;
    switch (message) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        window->title = text ? text : "";
        if (window->parent)
            InvalidateRect(hWnd, nullptr, TRUE);
        else
            driver().window_retitled(hWnd);
        return TRUE;
    }
    case WM_GETTEXT:
        return copy_text(window->title, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->title.size());
    default:
        return 0;
    }
}

}  // namespace win16

int WINAPI GetWindowText(HWND hWnd, LPSTR text, int size)
{
    if (text && size > 0)
        text[0] = '\0';
    if (size <= 0)
        return 0;
    return static_cast<int>(SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)),
                                        reinterpret_cast<LPARAM>(text)));
}

void WINAPI SetWindowText(HWND hWnd, LPCSTR text) { SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
