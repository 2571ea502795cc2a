// Drop-down lists (CBS_DROPDOWNLIST): a selection field that shows the chosen
// item, and a list that opens below it (above it where the screen has no
// room below), a popup window of its own that no dialog's edge cuts. The user changes the selection with
// the arrow keys, Home and End, an item's first letter, or by opening the
// list (a click, F4 or Alt+Down) and clicking an item; each change tells the
// parent CBN_SELCHANGE. The open list holds the mouse capture. The program's
// CB_SETCURSEL tells nobody. With nothing
// selected CB_GETCURSEL gives CB_ERR.

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "driver.h"
#include "user/controls/controls.h"
#include "user/window_manager.h"
#include "user/window_table.h"
#include "user/window_text.h"

namespace win16 {

namespace {

struct ComboBox {
    std::vector<std::string> items;
    int selection = CB_ERR;
    bool dropped = false;
    HWND list = 0;  // the open list's window
};

std::map<HWND, ComboBox> g_combo_boxes;
std::map<HWND, HWND> g_list_owners;  // each open list's combo box

constexpr char list_class_name[] = "ComboLBox";

int count_of(const ComboBox& combo) { return static_cast<int>(combo.items.size()); }

LRESULT CALLBACK list_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        g_list_owners.erase(hWnd);
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// The list's place on the screen: under the field, its frame over the
// field's bottom line, or above the field when the screen has no room below.
RECT list_place(HWND hWnd, const ComboBox& combo)
{
    RECT field {};
    GetWindowRect(hWnd, &field);
    const int height = std::max(1, count_of(combo)) * combo_item_height + 2;
    int top = field.bottom - 1;
    if (top + height > driver().screen_size().height && field.top + 1 - height >= 0)
        top = field.top + 1 - height;
    return RECT {field.left, top, field.right, top + height};
}

// The open list is a popup window of its own, above the dialog, and holds
// the mouse, so a click anywhere else closes it.
void set_dropped(HWND hWnd, ComboBox& combo, bool dropped)
{
    if (combo.dropped == dropped)
        return;
    combo.dropped = dropped;
    if (dropped) {
        WNDCLASS wc {};
        wc.lpfnWndProc = list_procedure;
        wc.lpszClassName = list_class_name;
        RegisterClass(&wc);
        const RECT place = list_place(hWnd, combo);
        combo.list = CreateWindow(list_class_name, "", WS_POPUP, place.left, place.top, place.right - place.left,
                                  place.bottom - place.top, top_level_of(hWnd), 0, 0, nullptr);
        g_list_owners[combo.list] = hWnd;
        ShowWindow(combo.list, SW_SHOWNA);
        SetCapture(hWnd);
    } else {
        if (GetCapture() == hWnd)
            ReleaseCapture();
        if (const HWND list = std::exchange(combo.list, 0))
            DestroyWindow(list);
    }
    InvalidateRect(hWnd, nullptr, TRUE);
}

void select(HWND hWnd, ComboBox& combo, int index)
{
    if (combo.items.empty())
        return;
    index = std::clamp(index, 0, count_of(combo) - 1);
    if (index == combo.selection)
        return;
    combo.selection = index;
    InvalidateRect(hWnd, nullptr, TRUE);
    if (combo.list)
        InvalidateRect(combo.list, nullptr, TRUE);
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

// The item of the open list under a point of the combo box's client area;
// -1 outside the list's items.
int item_at(HWND hWnd, const ComboBox& combo, LPARAM point)
{
    RECT list {};
    if (!combo.list || !GetWindowRect(combo.list, &list))
        return -1;
    POINT screen = MAKEPOINT(point);
    ClientToScreen(hWnd, &screen);
    if (screen.x < list.left || screen.x >= list.right || screen.y <= list.top || screen.y >= list.bottom - 1)
        return -1;
    const int index = (screen.y - list.top - 1) / combo_item_height;
    return index < count_of(combo) ? index : -1;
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
    } else if (item_at(hWnd, combo, point) < 0) {
        set_dropped(hWnd, combo, false);
    }
}

void mouse_up(HWND hWnd, ComboBox& combo, LPARAM point)
{
    const int index = item_at(hWnd, combo, point);
    if (!combo.dropped || index < 0)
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
        // The template's height is the field's and the list's; the window is the field.
        if (Window* window = find_window(hWnd))
            window->height = combo_field_height;
        g_combo_boxes[hWnd] = ComboBox {};
        return 0;
    }
    auto found = g_combo_boxes.find(hWnd);
    if (found == g_combo_boxes.end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    ComboBox& combo = found->second;
    const bool enabled = IsWindowEnabled(hWnd);
    switch (message) {
    case WM_DESTROY:
        set_dropped(hWnd, combo, false);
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

namespace win16 {

HWND combo_box_of_list(HWND list)
{
    const auto found = g_list_owners.find(list);
    return found == g_list_owners.end() ? 0 : found->second;
}

}  // namespace win16
