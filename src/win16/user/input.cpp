#include "user/input.h"

#include <array>
#include <cctype>

#include "user/popup_menu.h"
#include "user/window_table.h"

namespace win16::input {

namespace {

constexpr LPARAM first_press = 0x00000001;
constexpr LPARAM release_bits = static_cast<LPARAM>(0xC0000001u);  // previous state and transition set
constexpr LPARAM alt_context = 0x20000000;                          // Alt held: the WM_SYS forms

std::array<bool, 256> g_down {};

// The character a key gives, or 0.
char character_of(int key, unsigned modifiers)
{
    if (key >= 'A' && key <= 'Z') {
        if (modifiers & control)
            return static_cast<char>(key - 'A' + 1);
        return static_cast<char>((modifiers & shift) ? key : std::tolower(key));
    }
    if (modifiers & control)
        return 0;
    if (key >= '0' && key <= '9')
        return static_cast<char>(key);
    switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_TAB: return '\t';
    case VK_BACK: return '\b';
    default: return 0;
    }
}

// The key that gives a character unshifted (or shifted, for a capital), or 0.
int key_of(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u) && u < 0x80)
        return std::toupper(u);
    if (std::isdigit(u))
        return u;
    return c == ' ' ? VK_SPACE : 0;
}

// An open menu holds the keyboard; else the keys go to the focus.
HWND key_target()
{
    const HWND menu = open_popup_menu();
    return menu ? menu : GetFocus();
}

bool takes_input(HWND hWnd)
{
    for (const Window* window = find_window(hWnd); window; window = find_window(window->parent))
        if (!window->visible || !window->enabled)
            return false;
    return IsWindow(hWnd);
}

// The window's client point on the screen, through the pointer's own road.
bool at_window(HWND hWnd, Pointer action, POINT where, bool double_click = false)
{
    if (!takes_input(hWnd))
        return false;
    ClientToScreen(hWnd, &where);
    return pointer(action, where, 0, double_click);
}

}  // namespace

bool press_key(int virtual_key, unsigned modifiers)
{
    const HWND target = key_target();
    if (!target)
        return false;
    if (modifiers & control)
        PostMessage(target, WM_KEYDOWN, VK_CONTROL, first_press);
    if (modifiers & shift)
        PostMessage(target, WM_KEYDOWN, VK_SHIFT, first_press);
    const bool with_alt = modifiers & alt;
    const LPARAM context = with_alt ? alt_context : 0;
    if (with_alt)
        PostMessage(target, WM_SYSKEYDOWN, VK_MENU, first_press | alt_context);
    const WPARAM key = static_cast<WPARAM>(virtual_key);
    PostMessage(target, with_alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, first_press | context);
    if (const char c = character_of(virtual_key, modifiers))
        PostMessage(target, with_alt ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(c), first_press | context);
    PostMessage(target, with_alt ? WM_SYSKEYUP : WM_KEYUP, key, release_bits | context);
    if (with_alt)
        PostMessage(target, WM_KEYUP, VK_MENU, release_bits);
    if (modifiers & shift)
        PostMessage(target, WM_KEYUP, VK_SHIFT, release_bits);
    if (modifiers & control)
        PostMessage(target, WM_KEYUP, VK_CONTROL, release_bits);
    return true;
}

bool type_text(std::string_view text)
{
    const HWND target = key_target();
    if (!target)
        return false;
    for (char c : text) {
        const int key = key_of(c);
        if (key)
            PostMessage(target, WM_KEYDOWN, static_cast<WPARAM>(key), first_press);
        PostMessage(target, WM_CHAR, static_cast<unsigned char>(c), first_press);
        if (key)
            PostMessage(target, WM_KEYUP, static_cast<WPARAM>(key), release_bits);
    }
    return true;
}

bool mouse_down(HWND hWnd, POINT where) { return at_window(hWnd, Pointer::press, where); }

bool mouse_up(HWND hWnd, POINT where) { return at_window(hWnd, Pointer::release, where); }

bool mouse_move(HWND hWnd, POINT where) { return at_window(hWnd, Pointer::move, where); }

bool click(HWND hWnd, POINT where) { return mouse_down(hWnd, where) && mouse_up(hWnd, where); }

bool second_mouse_down(HWND hWnd, POINT where) { return at_window(hWnd, Pointer::press, where, true); }

bool double_click(HWND hWnd, POINT where)
{
    return click(hWnd, where) && second_mouse_down(hWnd, where) && mouse_up(hWnd, where);
}

bool click(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    return window && click(hWnd, POINT {window->width / 2, window->height / 2});
}

void note_key_message(const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        g_down[msg.wParam & 0xFF] = true;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        g_down[msg.wParam & 0xFF] = false;
        break;
    default:
        break;
    }
}

void release_keys() { g_down.fill(false); }

}  // namespace win16::input

int WINAPI GetKeyState(int virtualKey)
{
    const bool down = virtualKey >= 0 && virtualKey < 256 && win16::input::g_down[static_cast<std::size_t>(virtualKey)];
    return down ? -0x8000 : 0;
}
