// Single-selection list boxes. Items are strings, kept in order of adding or,
// with LBS_SORT, without regard to case. The user selects with the arrows,
// Home, End, Page Up and Page Down, an item's first letter, or a click on an
// item; each change tells the parent LBN_SELCHANGE when the style has
// LBS_NOTIFY, and a double click on an item LBN_DBLCLK. The program's
// LB_SETCURSEL tells nobody. The top index follows the selection, so the
// selected item stays in view; the scroll bar's arrows and track scroll
// without changing it.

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

struct ListBox {
    std::vector<std::string> items;
    int selection = LB_ERR;
    int top = 0;
};

std::map<HWND, ListBox> g_list_boxes;

int count_of(const ListBox& list) { return static_cast<int>(list.items.size()); }

ListBoxParts parts_of(const Window& window, const ListBox& list)
{
    ListBoxParts parts;
    const int inset = (window.style & WS_BORDER) ? list_box_border_inset : 0;
    parts.bar = (window.style & WS_VSCROLL) != 0;
    parts.bar_left = window.width - list_box_bar_width;
    parts.items_left = inset;
    parts.items_top = inset;
    parts.items_right = parts.bar ? parts.bar_left : window.width - inset;
    parts.items_bottom = window.height - inset;
    parts.rows = std::max(1, (parts.items_bottom - parts.items_top) / list_box_item_height);
    // The thumb travels the track between the arrows as the top index goes
    // from 0 to its highest.
    const int highest_top = std::max(0, count_of(list) - parts.rows);
    if (parts.bar && highest_top > 0) {
        const int travel = std::max(0, window.height - 3 * list_box_bar_width);
        parts.thumb_top = list_box_bar_width + travel * list.top / highest_top;
    }
    return parts;
}

// The highest top index: the last page shows full.
int last_top(const Window& window, const ListBox& list)
{
    return std::max(0, count_of(list) - parts_of(window, list).rows);
}

void set_top(const Window& window, ListBox& list, int top) { list.top = std::clamp(top, 0, last_top(window, list)); }

// Scrolls as little as keeps the selection in view.
void show_selection(const Window& window, ListBox& list)
{
    if (list.selection < 0)
        return;
    const int rows = parts_of(window, list).rows;
    if (list.selection < list.top)
        set_top(window, list, list.selection);
    else if (list.selection >= list.top + rows)
        set_top(window, list, list.selection - rows + 1);
}

// The user's choice of an item: shown, and told to the parent when it changed.
void select(HWND hWnd, const Window& window, ListBox& list, int index)
{
    if (list.items.empty())
        return;
    index = std::clamp(index, 0, count_of(list) - 1);
    const bool changed = index != list.selection;
    list.selection = index;
    show_selection(window, list);
    if (changed && (window.style & LBS_NOTIFY))
        notify_parent(hWnd, LBN_SELCHANGE);
}

LRESULT add_string(const Window& window, ListBox& list, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    if (!text)
        return LB_ERR;
    return add_item(list.items, list.selection, text, (window.style & LBS_SORT) != 0);
}

LRESULT set_selection(const Window& window, ListBox& list, WPARAM index)
{
    if (index >= list.items.size()) {
        list.selection = LB_ERR;
        return LB_ERR;
    }
    list.selection = static_cast<int>(index);
    show_selection(window, list);
    return list.selection;
}

LRESULT get_text(const ListBox& list, WPARAM index, LPARAM buffer)
{
    if (index >= list.items.size() || !buffer)
        return LB_ERR;
    const std::string& item = list.items[index];
    copy_text(item, static_cast<WPARAM>(item.size() + 1), buffer);
    return static_cast<LRESULT>(item.size());
}

// The next item after the selection whose text starts with the letter, wrapping.
void select_by_letter(HWND hWnd, const Window& window, ListBox& list, unsigned char letter)
{
    const int count = count_of(list);
    for (int step = 1; step <= count; ++step) {
        const int index = (std::max(list.selection, -1) + step + count) % count;
        const std::string& item = list.items[static_cast<std::size_t>(index)];
        if (!item.empty() && std::toupper(static_cast<unsigned char>(item[0])) == std::toupper(letter)) {
            select(hWnd, window, list, index);
            return;
        }
    }
}

void key_down(HWND hWnd, const Window& window, ListBox& list, WPARAM key)
{
    // A page is what shows, less the row that stays in view.
    const int page = std::max(1, parts_of(window, list).rows - 1);
    const int at = list.selection;
    switch (key) {
    case VK_UP:
    case VK_LEFT: select(hWnd, window, list, at < 0 ? 0 : at - 1); break;
    case VK_DOWN:
    case VK_RIGHT: select(hWnd, window, list, at + 1); break;
    case VK_PRIOR: select(hWnd, window, list, at - page); break;
    case VK_NEXT: select(hWnd, window, list, at + page); break;
    case VK_HOME: select(hWnd, window, list, 0); break;
    case VK_END: select(hWnd, window, list, count_of(list) - 1); break;
    default: break;
    }
}

// A press on the scroll bar: its arrows scroll a line, the track above or
// below the thumb a page.
void scroll_bar_press(const Window& window, ListBox& list, int y)
{
    const ListBoxParts parts = parts_of(window, list);
    if (y < list_box_bar_width)
        set_top(window, list, list.top - 1);
    else if (y >= window.height - list_box_bar_width)
        set_top(window, list, list.top + 1);
    else if (parts.thumb_top >= 0 && y < parts.thumb_top)
        set_top(window, list, list.top - parts.rows);
    else if (parts.thumb_top >= 0 && y >= parts.thumb_top + list_box_bar_width)
        set_top(window, list, list.top + parts.rows);
}

// The item under a point of the item rows; LB_ERR for none.
int item_at(const Window& window, const ListBox& list, int x, int y)
{
    const ListBoxParts parts = parts_of(window, list);
    if (x < parts.items_left || x >= parts.items_right || y < parts.items_top || y >= parts.items_bottom)
        return LB_ERR;
    const int index = list.top + (y - parts.items_top) / list_box_item_height;
    return index < count_of(list) ? index : LB_ERR;
}

// A press selects the item under it or works the scroll bar; a double click
// on an item is a press that also tells the parent.
void mouse_press(HWND hWnd, LPARAM point, bool double_click)
{
    SetFocus(hWnd);
    // Taking the focus may have run other windows' code: look again.
    const Window* window = find_window(hWnd);
    const auto found = g_list_boxes.find(hWnd);
    if (!window || found == g_list_boxes.end())
        return;
    ListBox& list = found->second;
    const auto [x, y] = MAKEPOINT(point);
    const ListBoxParts parts = parts_of(*window, list);
    if (parts.bar && x >= parts.bar_left) {
        scroll_bar_press(*window, list, y);
        return;
    }
    const int index = item_at(*window, list, x, y);
    if (index == LB_ERR)
        return;
    const bool notify = window->style & LBS_NOTIFY;
    select(hWnd, *window, list, index);
    if (double_click && notify && IsWindow(hWnd))
        notify_parent(hWnd, LBN_DBLCLK);
}

}  // namespace

ListBoxParts list_box_parts(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    const auto found = g_list_boxes.find(hWnd);
    if (!window || found == g_list_boxes.end())
        return {};
    return parts_of(*window, found->second);
}

LRESULT CALLBACK list_box_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        g_list_boxes[hWnd] = ListBox {};
        return 0;
    }
    const Window* window = find_window(hWnd);
    auto found = g_list_boxes.find(hWnd);
    if (!window || found == g_list_boxes.end())
        return DefWindowProc(hWnd, message, wParam, lParam);
    ListBox& list = found->second;
    const bool enabled = window->enabled;
    switch (message) {
    case LB_ADDSTRING:
    case LB_RESETCONTENT:
    case LB_SETCURSEL:
    case LB_SETTOPINDEX:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // What it shows may change.
        InvalidateRect(hWnd, nullptr, TRUE);
        break;
    default:
        break;
    }
    switch (message) {
    case WM_DESTROY:
        g_list_boxes.erase(found);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
        return add_string(*window, list, lParam);
    case LB_RESETCONTENT:
        list = ListBox {};
        return 0;
    case LB_SETCURSEL:
        return set_selection(*window, list, wParam);
    case LB_GETCURSEL:
        return list.selection;
    case LB_GETTEXT:
        return get_text(list, wParam, lParam);
    case LB_GETTEXTLEN:
        return wParam < list.items.size() ? static_cast<LRESULT>(list.items[wParam].size()) : LB_ERR;
    case LB_GETCOUNT:
        return count_of(list);
    case LB_GETTOPINDEX:
        return list.top;
    case LB_SETTOPINDEX:
        if (wParam >= list.items.size())
            return LB_ERR;
        set_top(*window, list, static_cast<int>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (enabled)
            key_down(hWnd, *window, list, wParam);
        return 0;
    case WM_CHAR:
        if (enabled && std::isgraph(static_cast<unsigned char>(wParam)))
            select_by_letter(hWnd, *window, list, static_cast<unsigned char>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (enabled)
            mouse_press(hWnd, lParam, message == WM_LBUTTONDBLCLK);
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace win16
