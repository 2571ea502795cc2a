// The desktop environment that owns the desktop, when one does: its desktop
// window covers the root window and draws a wallpaper from its own settings,
// so a new wallpaper is handed to it through its own interface as well. The
// environments are reached from a module of their own (tapestro-desktop.so,
// on GLib's GIO), loaded only when one is detected.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "driver.h"

namespace win16 {

enum class DesktopKind { xfce, mate, cinnamon, gnome, lxde, lxqt, kde, sway };

enum class HandOver {
    taken,    // the environment shows the picture
    failed,   // it refused, did not answer in time or is not running
    skipped,  // it is not installed as detected (GSettings without its schema)
};

class DesktopEnvironment {
public:
    virtual ~DesktopEnvironment() = default;

    // Hands the picture at host_path to the environment, placed so. Waits
    // for its answer at most a couple of seconds, handling messages meanwhile
    // through loop.
    virtual HandOver set_wallpaper(const std::string& host_path, WallpaperPlacement, ModalLoop& loop) = 0;
};

// The environment named first in current_desktop (XDG_CURRENT_DESKTOP, a
// colon-separated list, matched without regard to case), else the one whose
// desktop window has this WM_CLASS class; nothing when neither names one.
std::optional<DesktopKind> detect_desktop(std::string_view current_desktop, std::string_view desktop_window_class);
// Its name as its users know it ("Xfce").
const char* desktop_name(DesktopKind);

// The environment the wallpaper is handed to; null when there is none.
DesktopEnvironment* desktop_environment();
// Installs one (not owned); null for none.
void install_desktop_environment(DesktopEnvironment*);

}  // namespace win16
