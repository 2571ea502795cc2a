// What a window manager reads of our X windows (ICCCM, EWMH): the window's
// type, its owner, its states and its desktop. Set right after the window is
// shown, so the properties reach the server with the request to map it,
// before a window manager reads them.
#pragma once

#include <X11/Xlib.h>

#include <initializer_list>

namespace win16 {

Atom atom(const char* name);
// A client message about the window to the window manager, on the root window.
void send_to_root(::Window window, const char* message, std::initializer_list<long> data);
// _NET_WM_WINDOW_TYPE: one type ("_NET_WM_WINDOW_TYPE_DIALOG" ...).
void set_window_type(::Window, const char* type);
// WM_TRANSIENT_FOR: the window belongs to owner, and stays above it.
void set_owner(::Window window, ::Window owner);
// _NET_WM_STATE, each state once: the property for the manager that reads it
// as the window maps, and a request for each for one that manages it already.
void set_states(::Window, std::initializer_list<const char*> states);
// _NET_WM_DESKTOP: on every desktop.
void set_on_all_desktops(::Window);
// WM_NAME and WM_ICON_NAME as X clients read them, for a title in UTF-8:
// Latin-1 (STRING), or compound text when Latin-1 lacks one of its
// characters. FLTK writes its UTF-8 label's bytes there as if Latin-1.
void set_names(::Window, const char* utf8_title);
// WM_CLASS "tapestro", "Tapestro", for a window that FLTK does not name.
void set_class(::Window);
// Asks the window manager to activate the window, as a pager does
// (_NET_ACTIVE_WINDOW, source 2), and gives it the keyboard where the
// server allows that.
void ask_to_activate(::Window);

}  // namespace win16
