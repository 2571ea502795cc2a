#include "x11/drop_target.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/dos_fs.h"
#include "shell/drop.h"
#include "x11/uri_list.h"

namespace win16 {

namespace {

// FLTK gives the release of a drop to the widget below the mouse, which no
// pointer event sets while another program holds the pointer for its drag;
// so the window the XDND message came to becomes that widget.
void take_release()
{
    if (fl_xevent && fl_xevent->type == ClientMessage)
        if (Fl_Window* target = fl_find(fl_xevent->xclient.window))
            Fl::belowmouse(target);
}

// FLTK hands over the text/uri-list as it came, its CRLFs made LFs.
void post_dropped_files(HWND window, const char* text, int length)
{
    const std::string_view uri_list(text, strnlen(text, static_cast<std::size_t>(length)));
    std::vector<std::string> dos_paths;
    for (const std::string& host_path : host_paths_of_uri_list(uri_list))
        if (auto dos_path = dos::to_dos(host_path))
            dos_paths.push_back(std::move(*dos_path));
    if (dos_paths.empty())
        return;
    const HDROP drop = make_drop(std::move(dos_paths));
    if (drop && !PostMessage(window, WM_DROPFILES, drop, 0))
        DragFinish(drop);
}

}  // namespace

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
        return accepts_files(window) ? 1 : 0;
    case FL_PASTE:
        if (!accepts_files(window))
            return 0;
        if (Fl::event_text() && Fl::event_length() > 0)
            post_dropped_files(window, Fl::event_text(), Fl::event_length());
        return 1;
    default:
        return 0;
    }
}

}  // namespace win16
