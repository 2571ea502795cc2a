/*
 * Decides which desktop environment is running by matching text against two fixed tables, ignoring
 * ASCII case. The colon-separated environment names are tried first, and the class of the desktop
 * window counts only when none of them is known. Apart from that, one process-wide pointer holds
 * the installed environment: it is null until one is installed, is handed out as it stands, and is
 * not deleted here.
 */
#include "desktop_environment.h"

#include <array>

#include "kernel/ascii_case.h"

namespace win16 {

namespace {

struct KnownName {
    std::string_view name;
    DesktopKind kind;
};

// The names the environments give themselves in XDG_CURRENT_DESKTOP.
constexpr std::array current_desktop_names {
    KnownName {"XFCE", DesktopKind::xfce},          KnownName {"MATE", DesktopKind::mate},
    KnownName {"X-Cinnamon", DesktopKind::cinnamon}, KnownName {"Cinnamon", DesktopKind::cinnamon},
    KnownName {"GNOME", DesktopKind::gnome},        KnownName {"GNOME-Classic", DesktopKind::gnome},
    KnownName {"GNOME-Flashback", DesktopKind::gnome}, KnownName {"LXDE", DesktopKind::lxde},
    KnownName {"LXQt", DesktopKind::lxqt},          KnownName {"KDE", DesktopKind::kde},
    KnownName {"sway", DesktopKind::sway},
};

// The WM_CLASS classes of the programs that draw their desktop window.
constexpr std::array desktop_window_classes {
    KnownName {"Xfdesktop", DesktopKind::xfce},       KnownName {"Caja", DesktopKind::mate},
    KnownName {"Nemo-desktop", DesktopKind::cinnamon}, KnownName {"Nautilus", DesktopKind::gnome},
    KnownName {"Pcmanfm", DesktopKind::lxde},         KnownName {"pcmanfm-qt", DesktopKind::lxqt},
    KnownName {"plasmashell", DesktopKind::kde},
};

template<std::size_t N>
std::optional<DesktopKind> look_up(const std::array<KnownName, N>& names, std::string_view name)
{
    for (const KnownName& known : names)
        if (equal_ignoring_ascii_case(known.name, name))
            return known.kind;
    return std::nullopt;
}

DesktopEnvironment* g_desktop_environment = nullptr;

}  // namespace

std::optional<DesktopKind> detect_desktop(std::string_view current_desktop, std::string_view desktop_window_class)
{
    // The first known entry wins: "ubuntu:GNOME" fails on "ubuntu", then gives gnome. An empty
    // entry matches no table name and is passed over.
    while (!current_desktop.empty()) {
        const std::size_t colon = current_desktop.find(':');
        if (const auto kind = look_up(current_desktop_names, current_desktop.substr(0, colon)))
            return kind;
        // After the last entry the view must become empty to end the loop; npos + 1 would wrap to
        // 0 and take the same text again for ever.
        current_desktop = colon == std::string_view::npos ? std::string_view() : current_desktop.substr(colon + 1);
    }
    return look_up(desktop_window_classes, desktop_window_class);
}

const char* desktop_name(DesktopKind kind)
{
    switch (kind) {
    case DesktopKind::xfce: return "Xfce";
    case DesktopKind::mate: return "MATE";
    case DesktopKind::cinnamon: return "Cinnamon";
    case DesktopKind::gnome: return "GNOME";
    case DesktopKind::lxde: return "LXDE";
    case DesktopKind::lxqt: return "LXQt";
    case DesktopKind::kde: return "KDE Plasma";
    case DesktopKind::sway: return "sway";
    }
    // Reached for a value without a case above, so callers get an empty string, not null.
    return "";
}

DesktopEnvironment* desktop_environment() { return g_desktop_environment; }

void install_desktop_environment(DesktopEnvironment* environment) { g_desktop_environment = environment; }

}  // namespace win16
