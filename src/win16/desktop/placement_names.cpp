#include "desktop/placement_names.h"

namespace win16::desktop {

const PlacementNames& placement_names(WallpaperPlacement placement)
{
    static constexpr PlacementNames centred {1, "centered", "center", 6, "center"};
    static constexpr PlacementNames tiled {2, "wallpaper", "tile", 3, "tile"};
    switch (placement) {
    case WallpaperPlacement::tiled: return tiled;
    case WallpaperPlacement::centred: break;
    }
    return centred;
}

}  // namespace win16::desktop
