// What a front end implements: showing message boxes, ringing the bell and
// painting the wallpaper. The core calls the installed driver only through
// this interface; every slot has a harmless default, so a front end
// overrides what it can do and the null driver does nothing at all.
#pragma once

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

class Driver {
public:
    virtual ~Driver() = default;

    // Shows the box until the user answers; returns the button (IDOK ...), or
    // 0 when no box can be shown.
    virtual int message_box(const MessageBoxRequest&) { return 0; }
    virtual void beep(UINT /*type*/) { }
    // Makes the image the desktop's wallpaper, tiled or centred.
    virtual void set_wallpaper(const Image&, bool /*tiled*/) { }
};

// The installed front end; the null driver until one is installed.
Driver& driver();
// Installs a front end (not owned); null puts the null driver back.
void install_driver(Driver*);

}  // namespace win16
