// What each desktop environment calls a placement of the picture: the one
// table that a new placement joins.
#pragma once

#include "desktop_environment.h"

namespace win16::desktop {

struct PlacementNames {
    int xfce_image_style;           // xfconf's image-style
    const char* gsettings_option;   // picture-options of MATE, Cinnamon and GNOME
    const char* pcmanfm_mode;       // pcmanfm's --wallpaper-mode
    int plasma_fill_mode;           // org.kde.image's FillMode
    const char* sway_mode;          // the mode of sway's output bg
};

const PlacementNames& placement_names(WallpaperPlacement);

}  // namespace win16::desktop
