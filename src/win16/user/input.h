// Simulated input, for tests and for front ends that turn their own events
// into messages: presses of keys at the focus window (at the open menu while
// one is up) and clicks at a point of a window, posted as the messages a real press or click gives, so that
// the loop running (a dialog's, the program's) handles them in order.
//
// The state of Shift, Ctrl and Alt that GetKeyState reports follows the key
// messages as the dialog manager takes them from the queue, so it is the
// state at the time of the key being handled, not of the last one posted.
#pragma once

#include <string_view>

#include "win16.h"

namespace win16::input {

enum Modifier : unsigned {
    no_modifier = 0,
    shift = 1,
    control = 2,
    alt = 4,
};

// Presses and releases a key at the focus window, with the modifiers held
// around it: WM_KEYDOWN, WM_CHAR for a key that gives a character, WM_KEYUP;
// with Alt the WM_SYSKEYDOWN, WM_SYSCHAR and WM_SYSKEYUP forms. Letter keys
// are 'A' to 'Z', digits '0' to '9'. False when nothing has the focus and
// no menu is open.
bool press_key(int virtual_key, unsigned modifiers = no_modifier);
// Types each character at the focus window, as its key gives it; a
// character without a key of its own comes as WM_CHAR alone.
bool type_text(std::string_view text);

// The pointer as a front end reports it, at a point of the screen: the left
// button pressed or released, or a move. It goes to the window holding the
// capture, else to the window under the point (inside top_level, the front
// end's window that saw it; 0: any), as the mouse message the system gives
// (a second press soon after the first on the same spot a double click, or
// always with double_click), in that window's client coordinates. False
// when no window took it.
enum class Pointer { press, release, move };
bool pointer(Pointer, POINT screen, HWND top_level = 0, bool double_click = false);

// The same at a point of a window's client area, for tests. A window that
// is hidden or disabled, or inside one that is, gets nothing; the point goes
// to whatever lies there on the screen, as a person's click does.
bool mouse_down(HWND, POINT where);
bool mouse_up(HWND, POINT where);
bool mouse_move(HWND, POINT where);
// A press and a release at the point, or at the window's centre.
bool click(HWND, POINT where);
bool click(HWND);
// The second press of a double click.
bool second_mouse_down(HWND, POINT where);
// A double click at the point: a press, a release, the second press and a release.
bool double_click(HWND, POINT where);

// Keeps the key state in step with a key message being handled.
void note_key_message(const MSG&);
// Every key counts as released.
void release_keys();

}  // namespace win16::input
