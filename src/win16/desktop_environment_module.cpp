// The entry of the desktop environments' module (tapestro-desktop.so), which
// the executable loads only when a desktop environment owns the desktop.
#include "desktop/desktops.h"

extern "C" win16::DesktopEnvironment* tapestro_open_desktop_environment(win16::DesktopKind kind)
{
    using namespace win16::desktop;
    // Lives as long as the process, as the front ends do.
    static std::unique_ptr<win16::DesktopEnvironment> environment = [kind] {
        switch (kind) {
        case win16::DesktopKind::xfce: return xfce_desktop();
        case win16::DesktopKind::lxde:
        case win16::DesktopKind::lxqt: return pcmanfm_desktop(kind);
        case win16::DesktopKind::kde: return plasma_desktop();
        case win16::DesktopKind::sway: return sway_desktop();
        case win16::DesktopKind::mate:
        case win16::DesktopKind::cinnamon:
        case win16::DesktopKind::gnome: break;
        }
        return gsettings_desktop(kind);
    }();
    return environment.get();
}
