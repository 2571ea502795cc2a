// The front end on a real X display, through FLTK 1.3 and Xlib.
//
// Before each wait it shows the core's top-level windows as they are now:
// the iconic main window as a desktop icon, dialogs and message boxes as real
// windows painted in the Windows 3.1 look. X events become the core's
// simulated input (posted messages); the wallpaper goes on the root window as
// a pixmap that outlives the program.
#pragma once

#include <map>
#include <memory>

#include "driver.h"
#include "x11/desktop_icon.h"
#include "x11/dialog_window.h"
#include "x11/help_window.h"

namespace win16 {

class X11Driver final : public Driver {
public:
    // The front end on the display that DISPLAY names; null when there is
    // none or it cannot be opened.
    static std::unique_ptr<X11Driver> open();
    ~X11Driver() override;

    void wait(int timeout_ms, std::span<pollfd> core_fds) override;
    int message_box(const MessageBoxRequest&, ModalLoop&) override;
    void beep(UINT type) override;
    ScreenSize screen_size() override;
    bool set_wallpaper(const Image&, bool tiled) override;
    std::optional<std::string> open_file(const OpenFileRequest&, ModalLoop&) override;
    bool help(HWND owner, const std::string& file, UINT command, DWORD data) override;

private:
    X11Driver() = default;
    // Makes the X windows match the core's top-level windows; true when that
    // posted messages (a first WM_PAINT) that the core should handle now.
    bool show_windows();

    std::map<HWND, std::unique_ptr<DesktopIcon>> m_icons;
    std::map<HWND, std::unique_ptr<DialogWindow>> m_dialogs;
    HelpWindow m_help;
    HWND m_active = 0;  // the dialog that holds the focus
};

}  // namespace win16
