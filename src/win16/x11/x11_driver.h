// The front end on a real X display, through FLTK 1.3 and Xlib.
//
// Each wait shows the core's top-level windows as they are now: the iconic
// main window as a desktop icon, dialogs and message boxes as real windows
// painted in the Windows 3.1 look. X events become the posted messages of
// simulated input; the wallpaper goes on the root window as a pixmap that
// outlives the program.
#pragma once

#include <memory>

#include "driver.h"

namespace win16 {

class X11Driver final : public Driver {
public:
    // The front end on the display that DISPLAY names; null when there is
    // none or it cannot be opened.
    static std::unique_ptr<X11Driver> open();
    ~X11Driver() override;

    void wait(int timeout_ms, std::span<pollfd> core_fds) override;
    void beep(UINT type) override;

private:
    X11Driver() = default;
};

}  // namespace win16
