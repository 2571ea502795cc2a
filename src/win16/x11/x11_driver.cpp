#include "x11/x11_driver.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace win16 {

std::unique_ptr<X11Driver> X11Driver::open()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    // FLTK ends the process when it cannot open a display itself, so the
    // connection is opened here first and handed to it.
    Display* display = XOpenDisplay(name);
    if (!display)
        return nullptr;
    fl_open_display(display);
    return std::unique_ptr<X11Driver>(new X11Driver());
}

X11Driver::~X11Driver() = default;

void X11Driver::wait(int timeout_ms, std::span<pollfd> core_fds)
{
    Fl::flush();
    if (!Fl::ready()) {
        std::vector<pollfd> fds(core_fds.begin(), core_fds.end());
        fds.push_back(pollfd {ConnectionNumber(fl_display), POLLIN, 0});
        while (poll(fds.data(), fds.size(), timeout_ms) < 0 && errno == EINTR) {
        }
        for (std::size_t i = 0; i < core_fds.size(); ++i)
            core_fds[i].revents = fds[i].revents;
    }
    Fl::check();
}

void X11Driver::beep(UINT /*type*/) { XBell(fl_display, 0); }

}  // namespace win16
