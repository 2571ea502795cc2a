// What a front end implements: waiting for input, showing the core's
// top-level windows, showing message boxes and help at a terminal, ringing
// the bell and painting the wallpaper. The core calls the installed driver
// only through this interface; every slot has a harmless default, so a front
// end overrides what it can do and the null driver does next to nothing.
//
// A front end that shows windows is told of each top-level window's life:
// made, shown or hidden, moved, retitled, enabled, activated, drawn anew.
// Its input goes back to the core in screen coordinates (user/input.h), and
// the core finds the window it is for.
#pragma once

#include <poll.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gdi/dib.h"
#include "gdi/picture.h"
#include "win16.h"

namespace win16 {

// How the wallpaper is laid on the screen: centred, tiled from the top left
// corner, or scaled to each monitor (stretched ignoring its aspect, fitted
// inside, filling it cropped) or to the whole desktop (spanned, filling the
// monitors' bounding box). The desktop environments' own names for each are
// kept together in desktop/placement_names.cpp.
enum class WallpaperPlacement { centred, tiled, stretched, fitted, filled, spanned };

struct MessageBoxRequest {
    HWND owner = 0;
    std::string caption;
    std::string text;
    UINT style = MB_OK;
};

// What the Open dialog shows: GetOpenFileName's record, read into plain values.
struct OpenFileRequest {
    struct Filter {
        std::string description;  // "Bitmap Files (*.BMP)"
        std::string pattern;      // "*.bmp", or several joined by ';'
    };
    HWND owner = 0;
    std::string title;
    std::vector<Filter> filters;
    int filter_index = 0;           // into filters, from 0
    std::string directory;          // the DOS directory it opens in (C:\PICS)
    std::string name;               // the name it starts with ("*.bmp")
    std::string default_extension;  // without the dot; empty for none
    DWORD flags = 0;                // the OFN_ flags asked for
};

// The screen's size in pixels.
struct ScreenSize {
    int width = 640;
    int height = 480;
};

// A window of the desktop that the window manager lists, for the Task List.
struct TaskWindow {
    unsigned long id = 0;  // the front end's name for it (an X window)
    std::string title;     // UTF-8
};

enum class TaskArrangement { cascade, tile };

// The core's nested message loop, lent to a front end while it shows
// something modal.
class ModalLoop {
public:
    // Handles messages until done() holds. False when WM_QUIT came first: it
    // is posted again for the outer loop, and the caller gives up.
    virtual bool run_until(const std::function<bool()>& done) = 0;

protected:
    ~ModalLoop() = default;
};

class Driver {
public:
    virtual ~Driver() = default;

    // Blocks until input of the front end, one of the core's descriptors or
    // the timeout (milliseconds; negative: none). Input becomes posted
    // messages before it returns; poll's revents tell the core what is ready.
    virtual void wait(int timeout_ms, std::span<pollfd> core_fds);

    // Whether the front end shows the core's windows: then message boxes and
    // the Open dialog are dialogs of the dialog manager, and the calls below
    // tell it what to show.
    virtual bool shows_windows() { return false; }
    // A top-level window was made (still hidden) or has gone.
    virtual void window_created(HWND) { }
    virtual void window_destroyed(HWND) { }
    virtual void window_shown(HWND, bool /*visible*/) { }
    // Its client area's new place on the screen.
    virtual void window_moved(HWND, const RECT& /*client*/) { }
    virtual void window_retitled(HWND) { }
    virtual void window_enabled(HWND, bool /*enabled*/) { }
    // It became the active window, or stopped being it.
    virtual void window_activated(HWND, bool /*active*/) { }
    // Part of its client area (its own coordinates) is to be painted anew.
    virtual void window_invalidated(HWND, const RECT& /*part*/) { }

    // Without windows: shows the box until the user answers, handling
    // messages meanwhile through loop; returns the button (IDOK ...), or 0
    // when no box can be shown.
    virtual int message_box(const MessageBoxRequest&, ModalLoop&) { return 0; }
    virtual void beep(UINT /*type*/) { }
    // The screen that dialogs centre themselves on.
    virtual ScreenSize screen_size() { return {}; }
    // Makes the picture the desktop's wallpaper, placed so; false when it is
    // not shown (no desktop, the display refused it, or the file changed
    // since its check).
    virtual bool set_wallpaper(const Picture&, WallpaperPlacement) { return false; }
    // Names the wallpaper just shown (a name from the core: the file and how
    // it is shown), for needs_wallpaper at a later start.
    virtual void name_wallpaper(const std::string& /*name*/) { }
    // Whether the desktop needs the wallpaper of that name painted when a
    // session starts: false when it shows it already, or there is no desktop.
    virtual bool needs_wallpaper(const std::string& /*name*/) { return false; }
    // The WM_CLASS class of the window that draws the desktop
    // (_NET_WM_WINDOW_TYPE_DESKTOP), when there is one.
    virtual std::string desktop_window_class() { return {}; }
    // Without windows: asks for a file until the user chooses or cancels, handling
    // messages meanwhile through loop. The choice is a DOS path, absolute or
    // relative to the request's directory, which the core then checks as the
    // flags ask; nothing means Cancel.
    virtual std::optional<std::string> open_file(const OpenFileRequest&, ModalLoop&) { return std::nullopt; }
    // Shows or closes a help file (HELP_INDEX, HELP_QUIT ...); false when
    // there is no viewer to show it in.
    virtual bool help(HWND /*owner*/, const std::string& /*file*/, UINT /*command*/, DWORD /*data*/) { return false; }
    // The desktop's windows that a task list shows, in the window manager's
    // order; nothing when no window manager lists them and switches between
    // them.
    virtual std::optional<std::vector<TaskWindow>> task_windows() { return std::nullopt; }
    // Brings a listed window to the front, closes it as its close button
    // would, or arranges several within the work area. A window that has
    // gone meanwhile is left alone.
    virtual void activate_task(unsigned long /*id*/) { }
    virtual void close_task(unsigned long /*id*/) { }
    virtual void arrange_tasks(std::span<const unsigned long> /*ids*/, TaskArrangement) { }
};

// The installed front end; the null driver until one is installed.
Driver& driver();
// Installs a front end (not owned); null puts the null driver back.
void install_driver(Driver*);

}  // namespace win16
