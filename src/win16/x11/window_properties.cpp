#include "x11/window_properties.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

namespace win16 {

namespace {

::Window root() { return RootWindow(fl_display, fl_screen); }

}  // namespace

Atom atom(const char* name) { return XInternAtom(fl_display, name, False); }

void set_names(::Window window, const char* utf8_title)
{
    char* list[] = {const_cast<char*>(utf8_title)};
    XTextProperty names {};
    if (Xutf8TextListToTextProperty(fl_display, list, 1, XStdICCTextStyle, &names) < Success)
        return;
    XSetWMName(fl_display, window, &names);
    XSetWMIconName(fl_display, window, &names);
    XFree(names.value);
}

void send_to_root(::Window window, const char* message, std::initializer_list<long> data)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(message);
    event.xclient.format = 32;
    int at = 0;
    for (long value : data)
        event.xclient.data.l[at++] = value;
    XSendEvent(fl_display, root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void set_window_type(::Window window, const char* type)
{
    const Atom value = atom(type);
    XChangeProperty(fl_display, window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

void set_owner(::Window window, ::Window owner) { XSetTransientForHint(fl_display, window, owner); }

void set_states(::Window window, std::initializer_list<const char*> states)
{
    std::vector<Atom> atoms;
    for (const char* state : states)
        atoms.push_back(atom(state));
    XChangeProperty(fl_display, window, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    for (Atom state : atoms)
        send_to_root(window, "_NET_WM_STATE", {1 /* add */, static_cast<long>(state), 0, 1 /* an application */});
}

void set_on_all_desktops(::Window window)
{
    const long all = 0xFFFFFFFF;
    XChangeProperty(fl_display, window, atom("_NET_WM_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&all), 1);
    send_to_root(window, "_NET_WM_DESKTOP", {all, 1});
}

void set_class(::Window window)
{
    XClassHint hint {};
    char name[] = "tapestro";
    char class_name[] = "Tapestro";
    hint.res_name = name;
    hint.res_class = class_name;
    XSetClassHint(fl_display, window, &hint);
}

void ask_to_activate(::Window window)
{
    send_to_root(window, "_NET_ACTIVE_WINDOW", {2 /* a pager: honoured */, CurrentTime, 0});
    XWindowAttributes attributes;
    if (XGetWindowAttributes(fl_display, window, &attributes) && attributes.map_state == IsViewable)
        XSetInputFocus(fl_display, window, RevertToParent, CurrentTime);
}

}  // namespace win16
