// The front end on a real X display, through FLTK 1.3 and Xlib.
//
// The core tells it what becomes of its top-level windows: the iconic main
// window shows as a desktop icon, a bare popup (an open drop-down list) as an
// override-redirect window, any other shown window (a dialog, a message box)
// as a real window painted in the Windows 3.1 look, each drawn anew before
// the next wait once the core has invalidated it. X events go back to
// the core as its pointer and key input; the wallpaper goes on the root
// window as a pixmap that outlives the program.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "driver.h"
#include "x11/desktop_icon.h"
#include "x11/dialog_window.h"
#include "x11/popup_window.h"
#include "x11/wallpaper_connection.h"

namespace win16 {

class X11Driver final : public Driver {
public:
    // The front end on the display that DISPLAY names; null when there is
    // none or it cannot be opened.
    static std::unique_ptr<X11Driver> open();
    ~X11Driver() override;

    void wait(int timeout_ms, std::span<pollfd> core_fds) override;
    bool shows_windows() override { return true; }
    void window_destroyed(HWND) override;
    void window_shown(HWND, bool visible) override;
    void window_moved(HWND, const RECT& client) override;
    void window_retitled(HWND hwnd) override { m_dirty.insert(hwnd); }
    void window_activated(HWND, bool active) override;
    void window_invalidated(HWND hwnd, const RECT&) override { m_dirty.insert(hwnd); }
    void beep(UINT type) override;
    ScreenSize screen_size() override;
    bool set_wallpaper(const Picture&, WallpaperPlacement) override;
    void name_wallpaper(const std::string& name) override;
    bool needs_wallpaper(const std::string& name) override;
    std::string desktop_window_class() override;
    bool help(HWND owner, const std::string& file, UINT command, DWORD data) override;
    std::optional<std::vector<TaskWindow>> task_windows() override;
    void activate_task(unsigned long id) override;
    void close_task(unsigned long id) override;
    void arrange_tasks(std::span<const unsigned long> ids, TaskArrangement) override;

private:
    explicit X11Driver(Display* display) : m_display(display) { }
    // Starts FLTK on the display, once.
    void start_fltk();
    // A window manager that takes over (started, restarted, or replacing
    // another) frames our windows: the active dialog is then activated anew.
    static int window_manager_changed(void* event, void* driver);
    // Shows what changed since the last wait; true when that posted messages
    // (a first WM_PAINT) that the core should handle now.
    bool show_changes();
    // The X window that shows a core window; 0 for none.
    unsigned long x_window_of(HWND) const;

    Display* m_display;  // FLTK's once it has started
    bool m_fltk_started = false;
    std::map<HWND, std::unique_ptr<DesktopIcon>> m_icons;
    std::map<HWND, std::unique_ptr<DialogWindow>> m_dialogs;
    std::map<HWND, std::unique_ptr<PopupWindow>> m_popups;
    std::set<HWND> m_dirty;  // windows to paint anew
    // The connection for the next wallpaper change, opened at the first wait
    // after a change, watching the root for a desktop window meanwhile.
    std::unique_ptr<WallpaperConnection> m_next_wallpaper;
    bool m_wallpaper_changed = false;
    bool m_reframed = false;  // since the last wait
};

}  // namespace win16
