// The entry of the X front end's module (tapestro-x11.so), which the
// executable loads only when there is a display to show itself on.
#include "x11/x11_driver.h"

extern "C" win16::Driver* tapestro_open_x11_front_end()
{
    // Lives as long as the process, as the headless front end does.
    static std::unique_ptr<win16::X11Driver> front_end = win16::X11Driver::open();
    return front_end.get();
}
