// Which desktop environment owns the desktop: from XDG_CURRENT_DESKTOP, else
// from the class of the desktop window.
#include <gtest/gtest.h>

#include "desktop_environment.h"

namespace {

using win16::DesktopKind;

// Feeds detect_desktop pairs of XDG_CURRENT_DESKTOP text and desktop window class and compares the
// kind it returns. The rows fix the order of the two sources: a known name in the list decides,
// and the window class is consulted when the list yields none.
TEST(DetectDesktop, TheFirstKnownNameOfTheListElseTheDesktopWindow)
{
    struct Case {
        std::string_view current_desktop;
        std::string_view window_class;
        std::optional<DesktopKind> kind;
    };
    // Row 2 passes over Budgie to reach GNOME, while row 8 holds two known names and the first
    // wins. Row 12 falls through to the window class, row 13 ignores it. Row 17 shows that a
    // longer name does not match by its beginning.
    const Case cases[] = {
        /* 0 */ {"XFCE", "", DesktopKind::xfce},
        /* 1 */ {"ubuntu:GNOME", "", DesktopKind::gnome},
        /* 2 */ {"Budgie:GNOME", "", DesktopKind::gnome},
        /* 3 */ {"X-Cinnamon", "", DesktopKind::cinnamon},
        /* 4 */ {"mate", "", DesktopKind::mate},
        /* 5 */ {"LXQt", "", DesktopKind::lxqt},
        /* 6 */ {"KDE", "", DesktopKind::kde},
        /* 7 */ {"sway", "", DesktopKind::sway},
        /* 8 */ {"LXDE:GNOME", "", DesktopKind::lxde},
        /* 9 */ {"", "Xfdesktop", DesktopKind::xfce},
        /* 10 */ {"", "Caja", DesktopKind::mate},
        /* 11 */ {"", "Pcmanfm", DesktopKind::lxde},
        /* 12 */ {"i3", "Nemo-desktop", DesktopKind::cinnamon},
        /* 13 */ {"KDE", "Xfdesktop", DesktopKind::kde},
        /* 14 */ {"", "", std::nullopt},
        /* 15 */ {"i3", "", std::nullopt},
        /* 16 */ {"::", "XTerm", std::nullopt},
        /* 17 */ {"GNOMEX", "", std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(win16::detect_desktop(cases[i].current_desktop, cases[i].window_class), cases[i].kind) << "case " << i;
}

}  // namespace
