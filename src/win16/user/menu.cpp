#include "user/menu.h"

#include <algorithm>

#include "driver.h"
#include "kernel/handle_table.h"
#include "user/window_table.h"

namespace win16 {

namespace {

HandleTable<std::vector<MenuItem>> g_menus(0x2000);

std::vector<MenuItem> standard_system_menu()
{
    return {
        {MF_STRING, SC_RESTORE, "&Restore"},
        {MF_STRING, SC_MOVE, "&Move"},
        {MF_STRING, SC_SIZE, "&Size"},
        {MF_STRING, SC_MINIMIZE, "Mi&nimize"},
        {MF_STRING, SC_MAXIMIZE, "Ma&ximize"},
        {MF_SEPARATOR, 0, ""},
        {MF_STRING, SC_CLOSE, "&Close\tAlt+F4"},
        {MF_SEPARATOR, 0, ""},
        {MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc"},
    };
}

// The item that item names, by command or by position.
MenuItem* find_item(std::vector<MenuItem>& items, UINT item, UINT flags)
{
    if (flags & MF_BYPOSITION)
        return item < items.size() ? &items[item] : nullptr;
    auto it = std::find_if(items.begin(), items.end(),
                           [item](const MenuItem& entry) { return !(entry.flags & MF_SEPARATOR) && entry.id == item; });
    return it == items.end() ? nullptr : &*it;
}

MenuItem make_item(UINT flags, UINT id, LPCSTR text)
{
    const UINT kept = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP);
    if (kept & MF_SEPARATOR)
        return MenuItem {MF_SEPARATOR, 0, ""};
    return MenuItem {kept, id, text ? text : ""};
}

void set_grayed(std::vector<MenuItem>& items, UINT id, bool grayed)
{
    if (MenuItem* item = find_item(items, id, MF_BYCOMMAND))
        item->flags = grayed ? (item->flags | MF_GRAYED) : (item->flags & ~MF_GRAYED);
}

}  // namespace

HMENU make_system_menu() { return g_menus.add(standard_system_menu()); }

void destroy_menu(HMENU menu) { g_menus.remove(menu); }

const std::vector<MenuItem>* menu_items(HMENU menu) { return g_menus.find(menu); }

void prepare_system_menu(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    std::vector<MenuItem>* items = window ? g_menus.find(window->system_menu) : nullptr;
    if (!items)
        return;
    const bool normal = !window->iconic && !window->maximized;
    set_grayed(*items, SC_RESTORE, normal);
    set_grayed(*items, SC_SIZE, !normal);
    set_grayed(*items, SC_MINIMIZE, window->iconic);
    set_grayed(*items, SC_MAXIMIZE, window->maximized);
    // Without windows on a screen there is no Task List.
    set_grayed(*items, SC_TASKLIST, !driver().shows_windows());
}

}  // namespace win16

HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL revert)
{
    win16::Window* window = win16::find_window(hWnd);
    if (!window)
        return 0;
    if (revert) {
        win16::destroy_menu(window->system_menu);
        window->system_menu = 0;
        return 0;
    }
    if (!window->system_menu)
        window->system_menu = win16::make_system_menu();
    return window->system_menu;
}

BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text)
{
    std::vector<win16::MenuItem>* items = win16::g_menus.find(menu);
    if (!items)
        return FALSE;
    items->push_back(win16::make_item(flags, id, text));
    return TRUE;
}

BOOL WINAPI ModifyMenu(HMENU menu, UINT item, UINT flags, UINT id, LPCSTR text)
{
    std::vector<win16::MenuItem>* items = win16::g_menus.find(menu);
    win16::MenuItem* entry = items ? win16::find_item(*items, item, flags) : nullptr;
    if (!entry)
        return FALSE;
    *entry = win16::make_item(flags, id, text);
    return TRUE;
}

int WINAPI GetMenuItemCount(HMENU menu)
{
    const std::vector<win16::MenuItem>* items = win16::g_menus.find(menu);
    return items ? static_cast<int>(items->size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int position)
{
    const std::vector<win16::MenuItem>* items = win16::g_menus.find(menu);
    if (!items || position < 0 || static_cast<std::size_t>(position) >= items->size())
        return static_cast<UINT>(-1);
    return (*items)[static_cast<std::size_t>(position)].id;
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags)
{
    std::vector<win16::MenuItem>* items = win16::g_menus.find(menu);
    const win16::MenuItem* entry = items ? win16::find_item(*items, item, flags) : nullptr;
    return entry ? entry->flags : static_cast<UINT>(-1);
}

int WINAPI GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags)
{
    std::vector<win16::MenuItem>* items = win16::g_menus.find(menu);
    const win16::MenuItem* entry = items ? win16::find_item(*items, item, flags) : nullptr;
    if (!entry || !text || size <= 0)
        return 0;
    const std::size_t copied = std::min(entry->text.size(), static_cast<std::size_t>(size - 1));
    entry->text.copy(text, copied);
    text[copied] = '\0';
    return static_cast<int>(copied);
}
