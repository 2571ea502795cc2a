// What a person sees on the test's virtual display, read over a connection
// of the test's own: top-level windows by name, their place, and the pixels
// of the screen.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "gdi/dib.h"
#include "look/canvas.h"
#include "process.h"

struct _XDisplay;

namespace testing_support {

class Screen {
public:
    Screen();  // the display that DISPLAY names
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The places of the mapped top-level windows with this name (WM_NAME),
    // oldest first.
    std::vector<win16::look::Rect> windows_named(const std::string& name);
    // The place of the newest such window, once there are at least count of
    // them; nothing once the timeout has passed.
    std::optional<win16::look::Rect> wait_for_window(const std::string& name, std::size_t count = 1,
                                                     std::chrono::milliseconds timeout = patience);
    // Whether the keyboard focus is in a window with this name, as a person
    // sees from its active title before typing to it; and waiting for it.
    bool has_focus(const std::string& name);
    bool wait_for_focus(const std::string& name, std::chrono::milliseconds timeout = patience);
    // Whether fewer than count such windows are mapped, waiting up to the
    // timeout for them to go.
    bool window_gone(const std::string& name, std::size_t count = 1,
                     std::chrono::milliseconds timeout = patience);
    // The screen's pixels in the rectangle (0x00RRGGBB).
    win16::Image capture(const win16::look::Rect&);
    // The pixmap that _XROOTPMAP_ID names, 0 for none.
    unsigned long root_pixmap();
    // Whether the server still has the pixmap.
    bool pixmap_exists(unsigned long pixmap);
    // Names a window on the root as the window manager's check window
    // (_NET_SUPPORTING_WM_CHECK), as a window manager does; 0 takes the name away.
    void name_wm_check_window(unsigned long window);
    // The id of a window that is gone: a check window of a connection that
    // then closed, as a window manager's goes when it dies.
    static unsigned long gone_check_window();

private:

    struct _XDisplay* m_display;
};

// Runs xdotool with these arguments on the display; false when it fails.
bool xdotool(const std::string& arguments);

}  // namespace testing_support
