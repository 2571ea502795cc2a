// Single-line edit boxes. The text is kept in the window record; a caret and
// a selection (anchor to caret) mark where typing goes. Without
// ES_AUTOHSCROLL the text never scrolls: typing stops once the text would no
// longer fit the box's inner width in the system font, as it stops at the
// EM_LIMITTEXT length. Both refusals send EN_MAXTEXT; every change the user
// or WM_SETTEXT makes sends EN_CHANGE.
#include <algorithm>
#include <map>
#include <string>

#include "user/controls/controls.h"
#include "user/window_table.h"
#include "user/window_text.h"

namespace win16 {

namespace {

constexpr std::size_t default_limit = 30000;

struct Edit {
    std::size_t anchor = 0;
    std::size_t caret = 0;
    std::size_t limit = default_limit;

    std::size_t start() const { return std::min(anchor, caret); }
    std::size_t end() const { return std::max(anchor, caret); }
    void place(std::size_t at)
    {
        anchor = at;
        caret = at;
    }
};

std::map<HWND, Edit> g_edits;

int inner_width(const Window& window)
{
    return window.width - ((window.style & WS_BORDER) ? 2 * edit_border_inset : 0);
}

// The text and the caret after it within the inner width.
bool fits(const Window& window, const std::string& text)
{
    return (window.style & ES_AUTOHSCROLL) || system_font_text_width(text) < inner_width(window);
}

// Puts text in place of the selection, when the result is allowed.
void replace_selection(HWND hWnd, Window& window, Edit& edit, std::string_view text)
{
    std::string changed = window.title;
    changed.replace(edit.start(), edit.end() - edit.start(), text);
    if (changed.size() > edit.limit || !fits(window, changed)) {
        notify_parent(hWnd, EN_MAXTEXT);
        return;
    }
    const std::size_t at = edit.start() + text.size();
    window.title = std::move(changed);
    edit.place(at);
    notify_parent(hWnd, EN_CHANGE);
}

// Backspace and Delete: the selection, or the character before or after the caret.
void erase(HWND hWnd, Window& window, Edit& edit, bool forward)
{
    if (edit.start() == edit.end()) {
        if (forward ? edit.caret == window.title.size() : edit.caret == 0)
            return;
        edit.anchor = forward ? edit.caret + 1 : edit.caret - 1;
    }
    replace_selection(hWnd, window, edit, "");
}

// Left, Right, Home and End move the caret; with Shift held they stretch the selection.
void move_caret(Edit& edit, std::size_t length, WPARAM key)
{
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    const bool selected = edit.start() != edit.end();
    std::size_t at = edit.caret;
    switch (key) {
    case VK_LEFT: at = selected && !extend ? edit.start() : at - (at > 0 ? 1 : 0); break;
    case VK_RIGHT: at = selected && !extend ? edit.end() : std::min(at + 1, length); break;
    case VK_HOME: at = 0; break;
    case VK_END: at = length; break;
    default: return;
    }
    if (extend)
        edit.caret = at;
    else
        edit.place(at);
}

// The character boundary nearest to a point of the box.
std::size_t index_at(const Window& window, LPARAM point)
{
    const int x = MAKEPOINT(point).x - ((window.style & WS_BORDER) ? edit_border_inset : 0);
    return system_font_boundary_at(window.title, x);
}

LRESULT set_text(HWND hWnd, Window& window, Edit& edit, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    window.title = text ? text : "";
    edit.place(0);
    notify_parent(hWnd, EN_CHANGE);
    return TRUE;
}

void type_character(HWND hWnd, Window& window, Edit& edit, unsigned char c)
{
    if (c == '\b')
        erase(hWnd, window, edit, false);
    else if (c >= 0x20 && c != 0x7F)
        replace_selection(hWnd, window, edit, std::string(1, static_cast<char>(c)));
}

}  // namespace

LRESULT CALLBACK edit_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        g_edits[hWnd] = Edit {};
        return 0;
    }
    Window* window = find_window(hWnd);
    auto found = g_edits.find(hWnd);
    if (!window || found == g_edits.end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    Edit& edit = found->second;
    const bool enabled = window->enabled;
    switch (message) {
    case WM_SETTEXT:
    case EM_SETSEL:
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
        // What it shows may change.
        InvalidateRect(hWnd, nullptr, TRUE);
        break;
    default:
        break;
    }
    switch (message) {
    case WM_DESTROY:
        g_edits.erase(found);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
        return set_text(hWnd, *window, edit, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return window_text_message(hWnd, message, wParam, lParam);
    case EM_GETSEL:
        return MAKELONG(edit.start(), edit.end());
    case EM_SETSEL:
        edit.anchor = std::min<std::size_t>(LOWORD(lParam), window->title.size());
        edit.caret = std::min<std::size_t>(HIWORD(lParam), window->title.size());
        return 0;
    case EM_LIMITTEXT:
        edit.limit = wParam ? wParam : 0xFFFF;
        return 0;
    case WM_CHAR:
        if (enabled)
            type_character(hWnd, *window, edit, static_cast<unsigned char>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (enabled && wParam == VK_DELETE)
            erase(hWnd, *window, edit, true);
        else if (enabled)
            move_caret(edit, window->title.size(), wParam);
        return 0;
    case WM_LBUTTONDOWN:
        if (enabled) {
            SetFocus(hWnd);
            if (Window* still = find_window(hWnd))
                edit.place(index_at(*still, lParam));
        }
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace win16
