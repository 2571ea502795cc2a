#include "x11/drop_target.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/dos_fs.h"
#include "shell/drop.h"
#include "x11/uri_list.h"

namespace win16 {

namespace {

// The most of a uri-list we take: thousands of paths, far more than one
// drop can hand over.
constexpr long kMaxUriListBytes = 1 << 20;
constexpr long kXdndVersion = 5;

Atom atom(const char* name) { return XInternAtom(fl_display, name, False); }

// A drop that FLTK accepted and whose data it asked for: from the source's
// window to the target's, for the core window.
struct PendingDrop {
    HWND window = 0;
    ::Window target = 0;
    ::Window source = 0;
};
std::optional<PendingDrop> g_pending;

// FLTK gives the release of a drop to the widget below the mouse, which no
// pointer event sets while another program holds the pointer for its drag;
// so the window the XDND message came to becomes that widget.
void take_release()
{
    if (fl_xevent && fl_xevent->type == ClientMessage)
        if (Fl_Window* target = fl_find(fl_xevent->xclient.window))
            Fl::belowmouse(target);
}

bool is_regular_file(const std::string& host_path)
{
    struct stat st {};
    return stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The DOS paths of the files of a uri-list that can become a wallpaper.
std::vector<std::string> usable_dos_paths(std::string_view uri_list)
{
    std::vector<std::string> dos_paths;
    for (const std::string& host_path : host_paths_of_uri_list(uri_list))
        if (is_regular_file(host_path))
            if (auto dos_path = dos::to_dos(host_path))
                dos_paths.push_back(std::move(*dos_path));
    return dos_paths;
}

// The dropped data, taken off the property it was converted into; nothing
// when there is none, or too much to come in one piece.
std::optional<std::string> take_property(::Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> text;
    if (XGetWindowProperty(fl_display, window, property, 0, kMaxUriListBytes / 4, True, AnyPropertyType, &type,
                           &format, &count, &remaining, &data) == Success
        && format == 8 && remaining == 0 && type != atom("INCR"))
        text = std::string(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

void send_finished(const PendingDrop& drop, bool accepted)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.display = fl_display;
    event.xclient.window = drop.source;
    event.xclient.message_type = atom("XdndFinished");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(drop.target);
    event.xclient.data.l[1] = accepted ? 1 : 0;
    event.xclient.data.l[2] = accepted ? static_cast<long>(atom("XdndActionCopy")) : None;
    XSendEvent(fl_display, drop.source, False, NoEventMask, &event);
    XFlush(fl_display);
}

// Sees the data of an accepted drop arrive before FLTK does, and handles it
// in full: FLTK would paste it and then finish the drop as a success
// whatever became of it.
int take_dropped_data(void* event, void*)
{
    const XEvent& x = *static_cast<const XEvent*>(event);
    if (!g_pending || x.type != SelectionNotify || x.xselection.requestor != g_pending->target
        || x.xselection.selection != atom("XdndSelection"))
        return 0;
    const PendingDrop drop = *g_pending;
    g_pending.reset();
    std::vector<std::string> dos_paths;
    if (x.xselection.property != None)
        if (const std::optional<std::string> uri_list = take_property(drop.target, x.xselection.property))
            dos_paths = usable_dos_paths(*uri_list);
    bool accepted = false;
    if (!dos_paths.empty()) {
        const HDROP files = make_drop(std::move(dos_paths));
        accepted = files && PostMessage(drop.window, WM_DROPFILES, files, 0);
        if (files && !accepted)
            DragFinish(files);
    }
    send_finished(drop, accepted);
    return 1;
}

}  // namespace

void announce_drop_target(Fl_Window& shown)
{
    static bool handler_added = false;
    if (!handler_added) {
        Fl::add_system_handler(take_dropped_data, nullptr);
        handler_added = true;
    }
    XChangeProperty(fl_display, fl_xid(&shown), atom("XdndAware"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&kXdndVersion), 1);
}

int handle_drop_event(HWND window, int fltk_event)
{
    switch (fltk_event) {
    case FL_DND_ENTER:
    case FL_DND_DRAG:
        if (!accepts_files(window))
            return 0;
        take_release();
        return 1;
    case FL_DND_LEAVE:
        return 1;
    case FL_DND_RELEASE:
        if (!accepts_files(window))
            return 0;
        // FLTK asks for the data next; it comes as a SelectionNotify.
        if (fl_xevent && fl_xevent->type == ClientMessage)
            g_pending = PendingDrop {window, fl_xevent->xclient.window,
                                     static_cast<::Window>(fl_xevent->xclient.data.l[0])};
        return 1;
    default:
        return 0;
    }
}

}  // namespace win16
