#include "x11/x_errors.h"

#include <X11/Xlib.h>

namespace win16 {

namespace {

Display* g_display = nullptr;
XErrorHandler g_previous = nullptr;
unsigned long g_errors = 0;

int record(Display* display, XErrorEvent* error)
{
    if (display != g_display)
        return g_previous ? g_previous(display, error) : 0;
    ++g_errors;
    return 0;
}

}  // namespace

void catch_x_errors(Display* display)
{
    g_display = display;
    // Called again once FLTK has put in its own; never our own as the one
    // before, which would call itself.
    if (const XErrorHandler previous = XSetErrorHandler(&record); previous != &record)
        g_previous = previous;
}

XErrorMark::XErrorMark() : m_errors_before(g_errors) { }

bool XErrorMark::failed() const
{
    if (g_display)
        XSync(g_display, False);
    return g_errors != m_errors_before;
}

}  // namespace win16
