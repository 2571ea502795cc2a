// X errors on one connection, counted while an ErrorTrap lives.
#pragma once

#include <X11/Xlib.h>

namespace win16 {

// X errors on our connection (a stale pixmap id in the properties, a pixmap
// too large for the server) are counted here instead of ending the program,
// as Xlib's default handler would. Errors of other connections go to the
// handler that was there before.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display)
    {
        s_display = display;
        s_errors = 0;
        s_previous = XSetErrorHandler(&ErrorTrap::handle);
    }
    ~ErrorTrap()
    {
        XSetErrorHandler(s_previous);
        s_display = nullptr;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether a request sent so far has failed.
    bool failed() const
    {
        XSync(s_display, False);
        return failed_so_far();
    }
    // Whether a request has failed of those the server has answered or
    // followed with the answer to a later one.
    bool failed_so_far() const { return s_errors != 0; }

private:
    static int handle(Display* display, XErrorEvent* error)
    {
        if (display != s_display)
            return s_previous ? s_previous(display, error) : 0;
        ++s_errors;
        return 0;
    }

    static inline Display* s_display = nullptr;
    static inline int s_errors = 0;
    static inline XErrorHandler s_previous = nullptr;
};

}  // namespace win16
