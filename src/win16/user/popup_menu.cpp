#include "user/popup_menu.h"

#include <algorithm>
#include <optional>

#include "driver.h"

namespace win16 {

namespace {

struct OpenMenu {
    HWND window = 0;
    HWND owner = 0;
    RECT opener {};
    DWORD opened_at = 0;
    PopupMenuView view;
};

std::optional<OpenMenu> g_menu;

// Under the opener, or above it when it would not fit below; kept on the
// screen's width.
RECT place_of(const RECT& opener, const MenuLayout& layout)
{
    const ScreenSize screen = driver().screen_size();
    int top = opener.bottom;
    if (top + layout.height > screen.height && opener.top - layout.height >= 0)
        top = opener.top - layout.height;
    const int left = std::max(0, std::min(static_cast<int>(opener.left), screen.width - layout.width));
    return RECT {left, top, left + layout.width, top + layout.height};
}

void highlight(OpenMenu& menu, int index)
{
    if (index == menu.view.highlighted)
        return;
    menu.view.highlighted = index;
    InvalidateRect(menu.window, nullptr, FALSE);
}

void move_highlight(OpenMenu& menu, int step)
{
    const int count = static_cast<int>(menu.view.items.size());
    int index = menu.view.highlighted;
    for (int tried = 0; tried < count; ++tried) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (!(menu.view.items[static_cast<std::size_t>(index)].flags & MF_SEPARATOR)) {
            highlight(menu, index);
            return;
        }
    }
}

// The menu closes before the owner hears of the choice.
void choose(const OpenMenu& menu, int index)
{
    if (index < 0 || index >= static_cast<int>(menu.view.items.size()))
        return;
    const MenuItem& item = menu.view.items[static_cast<std::size_t>(index)];
    if (item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED))
        return;
    const HWND owner = menu.owner;
    const UINT command = item.id;
    close_popup_menu();
    PostMessage(owner, WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
}

void key_down(OpenMenu& menu, WPARAM key)
{
    switch (key) {
    case VK_UP: move_highlight(menu, -1); break;
    case VK_DOWN: move_highlight(menu, 1); break;
    case VK_RETURN: choose(menu, menu.view.highlighted); break;
    case VK_ESCAPE: close_popup_menu(); break;
    default: break;
    }
}

bool inside(const OpenMenu& menu, POINT client)
{
    const RECT menu_rect {0, 0, menu.view.layout.width, menu.view.layout.height};
    return PtInRect(&menu_rect, client);
}

// A press on an item highlights it; anywhere else it closes the menu, and
// on the opener soon after it opened it restores the owner.
void press(OpenMenu& menu, POINT client)
{
    if (inside(menu, client)) {
        highlight(menu, menu_item_at(menu.view.layout, client));
        return;
    }
    POINT screen = client;
    ClientToScreen(menu.window, &screen);
    const bool second_click = PtInRect(&menu.opener, screen) && GetTickCount() - menu.opened_at <= GetDoubleClickTime();
    const HWND owner = menu.owner;
    close_popup_menu();
    if (second_click)
        PostMessage(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
}

LRESULT CALLBACK menu_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!g_menu || g_menu->window != hWnd)
        return DefWindowProc(hWnd, message, wParam, lParam);
    OpenMenu& menu = *g_menu;
    switch (message) {
    case WM_DESTROY:
        g_menu.reset();
        return 0;
    case WM_KEYDOWN:
        key_down(menu, wParam);
        return 0;
    case WM_CHAR:
        choose(menu, menu_item_with_mnemonic(menu.view.items, static_cast<char>(wParam)));
        return 0;
    case WM_MOUSEMOVE:
        if (inside(menu, MAKEPOINT(lParam)))
            highlight(menu, menu_item_at(menu.view.layout, MAKEPOINT(lParam)));
        return 0;
    case WM_LBUTTONDOWN:
        press(menu, MAKEPOINT(lParam));
        return 0;
    case WM_LBUTTONUP:
        // Off the menu there is no item to choose.
        choose(menu, menu_item_at(menu.view.layout, MAKEPOINT(lParam)));
        return 0;
    case WM_CANCELMODE:
        close_popup_menu();
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

HWND open_system_menu(HWND owner, const RECT& opener)
{
    close_popup_menu();
    const HMENU system_menu = GetSystemMenu(owner, FALSE);
    if (!system_menu)
        return 0;
    prepare_system_menu(owner);
    SendMessage(owner, WM_INITMENU, system_menu, 0);
    SendMessage(owner, WM_INITMENUPOPUP, system_menu, MAKELONG(0, TRUE));
    const std::vector<MenuItem>* items = menu_items(system_menu);
    if (!items || !IsWindow(owner))
        return 0;
    WNDCLASS wc {};
    wc.lpfnWndProc = menu_procedure;
    wc.lpszClassName = popup_menu_class_name;
    RegisterClass(&wc);
    OpenMenu menu;
    menu.owner = owner;
    menu.opener = opener;
    menu.opened_at = GetTickCount();
    menu.view.items = *items;
    menu.view.layout = layout_menu(menu.view.items);
    const RECT place = place_of(opener, menu.view.layout);
    menu.window = CreateWindow(popup_menu_class_name, "System Menu", WS_POPUP, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, owner, 0, 0, nullptr);
    if (!menu.window)
        return 0;
    g_menu = std::move(menu);
    const HWND window = g_menu->window;
    ShowWindow(window, SW_SHOWNA);
    SetCapture(window);
    return window;
}

HWND open_popup_menu() { return g_menu ? g_menu->window : 0; }

void close_popup_menu()
{
    if (g_menu)
        DestroyWindow(g_menu->window);
}

const PopupMenuView* popup_menu_view(HWND hWnd)
{
    return g_menu && g_menu->window == hWnd && hWnd ? &g_menu->view : nullptr;
}

}  // namespace win16
