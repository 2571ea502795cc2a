// What a front end implements: waiting for input, showing message boxes and
// help, ringing the bell and painting the wallpaper. The core calls the
// installed driver only through this interface; every slot has a harmless
// default, so a front end overrides what it can do and the null driver does
// next to nothing.
#pragma once

#include <poll.h>

#include <functional>
#include <span>
#include <string>

#include "gdi/dib.h"
#include "win16.h"

namespace win16 {

struct MessageBoxRequest {
    HWND owner = 0;
    std::string caption;
    std::string text;
    UINT style = MB_OK;
};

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

    // Shows the box until the user answers, handling messages meanwhile
    // through loop; returns the button (IDOK ...), or 0 when no box can be shown.
    virtual int message_box(const MessageBoxRequest&, ModalLoop&) { return 0; }
    virtual void beep(UINT /*type*/) { }
    // Makes the image the desktop's wallpaper, tiled or centred.
    virtual void set_wallpaper(const Image&, bool /*tiled*/) { }
    // Shows or closes a help file (HELP_INDEX, HELP_QUIT ...).
    virtual bool help(HWND /*owner*/, const std::string& /*file*/, UINT /*command*/, DWORD /*data*/) { return false; }
};

// The installed front end; the null driver until one is installed.
Driver& driver();
// Installs a front end (not owned); null puts the null driver back.
void install_driver(Driver*);

}  // namespace win16
