// What a person sees on the test's virtual display, read over a connection
// of the test's own: top-level windows by name, their place, and the pixels
// of the screen.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "gdi/dib.h"
#include "look/canvas.h"

struct _XDisplay;

namespace testing_support {

class Screen {
public:
    Screen();  // the display that DISPLAY names
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The place of the mapped top-level window with this name (WM_NAME), or
    // nothing once the timeout has passed without one.
    std::optional<win16::look::Rect> wait_for_window(const std::string& name,
                                                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Whether such a window is still mapped, after waiting up to timeout for it to go.
    bool window_gone(const std::string& name, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // The screen's pixels in the rectangle (0x00RRGGBB).
    win16::Image capture(const win16::look::Rect&);
    // The pixmap that _XROOTPMAP_ID names, 0 for none.
    unsigned long root_pixmap();

private:
    std::optional<win16::look::Rect> find_window(const std::string& name);

    struct _XDisplay* m_display;
};

// Runs xdotool with these arguments on the display; false when it fails.
bool xdotool(const std::string& arguments);

}  // namespace testing_support
