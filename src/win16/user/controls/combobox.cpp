// Drop-down lists (CBS_DROPDOWNLIST): a selection field that shows the chosen
// item, and a list that opens below it. The user changes the selection with
// the arrow keys, Home and End, an item's first letter, or by opening the
// list (a click, F4 or Alt+Down) and clicking an item; each change tells the
// parent CBN_SELCHANGE. The open list holds the mouse capture. The program's
// CB_SETCURSEL tells nobody. With nothing
// selected CB_GETCURSEL gives CB_ERR.

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "user/controls/controls.h"
#include "user/window_table.h"
#include "user/window_text.h"

namespace win16 {

namespace {

struct ComboBox {
    std::vector<std::string> items;
    int selection = CB_ERR;
    bool dropped = false;
    int list_bottom = 0;  // where the open list ends, from the field's top
};

std::map<HWND, ComboBox> g_combo_boxes;

int count_of(const ComboBox& combo) { return static_cast<int>(combo.items.size()); }

// The open list holds the mouse, so a click anywhere else closes it.
void set_dropped(HWND hWnd, ComboBox& combo, bool dropped)
{
    if (combo.dropped == dropped)
        return;
    combo.dropped = dropped;
    if (dropped)
        SetCapture(hWnd);
    else if (GetCapture() == hWnd)
        ReleaseCapture();
    // The list lies over the parent, outside the field.
    InvalidateRect(GetParent(hWnd), nullptr, TRUE);
}

void select(HWND hWnd, ComboBox& combo, int index)
{
    if (combo.items.empty())
        return;
    index = std::clamp(index, 0, count_of(combo) - 1);
    if (index == combo.selection)
        return;
    combo.selection = index;
    InvalidateRect(GetParent(hWnd), nullptr, TRUE);
    notify_parent(hWnd, CBN_SELCHANGE);
}

LRESULT add_string(HWND hWnd, ComboBox& combo, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    if (!text)
        return CB_ERR;
    const Window* window = find_window(hWnd);
    return add_item(combo.items, combo.selection, text, window && (window->style & CBS_SORT));
}

// The next item after the selection whose text starts with the letter, wrapping.
void select_by_letter(HWND hWnd, ComboBox& combo, unsigned char letter)
{
    const int count = count_of(combo);
    for (int step = 1; step <= count; ++step) {
        const int index = (std::max(combo.selection, -1) + step + count) % count;
        const std::string& item = combo.items[static_cast<std::size_t>(index)];
        if (!item.empty() && std::toupper(static_cast<unsigned char>(item[0])) == std::toupper(letter)) {
            select(hWnd, combo, index);
            return;
        }
    }
}

void key_down(HWND hWnd, ComboBox& combo, WPARAM key)
{
    switch (key) {
    case VK_F4: set_dropped(hWnd, combo, !combo.dropped); break;
    case VK_RETURN:
    case VK_ESCAPE: set_dropped(hWnd, combo, false); break;
    case VK_UP:
    case VK_LEFT: select(hWnd, combo, combo.selection - 1); break;
    case VK_DOWN:
    case VK_RIGHT: select(hWnd, combo, combo.selection + 1); break;
    case VK_HOME: select(hWnd, combo, 0); break;
    case VK_END: select(hWnd, combo, count_of(combo) - 1); break;
    default: break;
    }
}

bool in_list(HWND hWnd, const ComboBox& combo, LPARAM point)
{
    const Window* window = find_window(hWnd);
    const int x = static_cast<std::int16_t>(LOWORD(point));
    const int y = static_cast<std::int16_t>(HIWORD(point));
    return window && y >= combo_field_height && y < combo.list_bottom && x >= 0 && x < window->width;
}

// A press on the field opens or closes the list, a press anywhere but the
// open list closes it; a release on an item of the open list chooses it and
// closes the list.
void mouse_down(HWND hWnd, ComboBox& combo, LPARAM point)
{
    if (!combo.dropped) {
        SetFocus(hWnd);
        if (IsWindow(hWnd))
            set_dropped(hWnd, combo, true);
    } else if (!in_list(hWnd, combo, point)) {
        set_dropped(hWnd, combo, false);
    }
}

void mouse_up(HWND hWnd, ComboBox& combo, LPARAM point)
{
    if (!combo.dropped || !in_list(hWnd, combo, point))
        return;
    const int y = static_cast<std::int16_t>(HIWORD(point));
    const int index = (y - combo_field_height) / combo_item_height;
    if (index >= count_of(combo))
        return;
    set_dropped(hWnd, combo, false);
    select(hWnd, combo, index);
}

LRESULT get_item_text(const ComboBox& combo, WPARAM index, LPARAM buffer)
{
    if (index >= combo.items.size() || !buffer)
        return CB_ERR;
    const std::string& item = combo.items[index];
    copy_text(item, static_cast<WPARAM>(item.size() + 1), buffer);
    return static_cast<LRESULT>(item.size());
}

std::string selected_text(const ComboBox& combo)
{
    return combo.selection >= 0 ? combo.items[static_cast<std::size_t>(combo.selection)] : std::string();
}

LRESULT dialog_code(const ComboBox& combo, LPARAM lParam)
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    // The open list keeps Enter and Escape for itself: they close it.
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (combo.dropped && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        code |= DLGC_WANTALLKEYS;
    return code;
}

}  // namespace

LRESULT CALLBACK combo_box_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        Window* window = find_window(hWnd);
        ComboBox combo;
        if (window) {
            combo.list_bottom = window->height;
            window->height = combo_field_height;
        }
        g_combo_boxes[hWnd] = std::move(combo);
        return 0;
    }
    auto found = g_combo_boxes.find(hWnd);
    if (found == g_combo_boxes.end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    ComboBox& combo = found->second;
    const bool enabled = IsWindowEnabled(hWnd);
    switch (message) {
    case WM_DESTROY:
        g_combo_boxes.erase(found);
        return 0;
    case WM_GETDLGCODE:
        return dialog_code(combo, lParam);
    case CB_ADDSTRING:
        return add_string(hWnd, combo, lParam);
    case CB_GETCOUNT:
        return count_of(combo);
    case CB_GETCURSEL:
        return combo.selection;
    case CB_SETCURSEL:
        combo.selection = wParam < combo.items.size() ? static_cast<int>(wParam) : CB_ERR;
        InvalidateRect(hWnd, nullptr, TRUE);
        return combo.selection;
    case CB_GETLBTEXT:
        return get_item_text(combo, wParam, lParam);
    case CB_RESETCONTENT:
        combo.items.clear();
        combo.selection = CB_ERR;
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case CB_SHOWDROPDOWN:
        set_dropped(hWnd, combo, wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return combo.dropped;
    case WM_GETTEXT:
        return copy_text(selected_text(combo), wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(selected_text(combo).size());
    case WM_KEYDOWN:
        if (enabled)
            key_down(hWnd, combo, wParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (enabled && (wParam == VK_DOWN || wParam == VK_UP)) {
            set_dropped(hWnd, combo, !combo.dropped);
            return 0;
        }
        return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_CHAR:
        if (enabled && std::isalnum(static_cast<unsigned char>(wParam)))
            select_by_letter(hWnd, combo, static_cast<unsigned char>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (enabled)
            mouse_down(hWnd, combo, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (enabled)
            mouse_up(hWnd, combo, lParam);
        return 0;
    case WM_KILLFOCUS:
        set_dropped(hWnd, combo, false);
        return 0;
    case WM_ENABLE:
        if (!wParam)
            set_dropped(hWnd, combo, false);
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace win16
