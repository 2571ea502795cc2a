// The desktop environments the module speaks to, each through its own
// interface.
#pragma once

#include <memory>

#include "desktop_environment.h"

namespace win16::desktop {

constexpr HandOver taken_if(bool taken) { return taken ? HandOver::taken : HandOver::failed; }

// Xfce: xfconf's xfce4-desktop channel over D-Bus.
std::unique_ptr<DesktopEnvironment> xfce_desktop();
// MATE, Cinnamon and GNOME: their background schema in GSettings.
std::unique_ptr<DesktopEnvironment> gsettings_desktop(DesktopKind);
// LXDE and LXQt: the running desktop's own pcmanfm or pcmanfm-qt.
std::unique_ptr<DesktopEnvironment> pcmanfm_desktop(DesktopKind);
// KDE Plasma: a script evaluated by the Plasma shell over D-Bus.
std::unique_ptr<DesktopEnvironment> plasma_desktop();
// sway: a command over its IPC socket.
std::unique_ptr<DesktopEnvironment> sway_desktop();

}  // namespace win16::desktop
