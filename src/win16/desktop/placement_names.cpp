/*
 * Maps a placement to one constant row that holds the values for all the environments; each caller
 * reads the field of its own.
 */
#include "desktop/placement_names.h"

namespace win16::desktop {

const PlacementNames& placement_names(WallpaperPlacement placement)
{
    // The values follow the field order of PlacementNames. Static storage keeps the returned
    // reference valid after the call.
    static constexpr PlacementNames centred {1, "centered", "center", 6, "center"};
    static constexpr PlacementNames tiled {2, "wallpaper", "tile", 3, "tile"};
    static constexpr PlacementNames stretched {3, "stretched", "stretch", 0, "stretch"};
    static constexpr PlacementNames fitted {4, "scaled", "fit", 1, "fit"};
    static constexpr PlacementNames filled {5, "zoom", "crop", 2, "fill"};
    // Plasma and sway have no picture across all monitors: each fills its own.
    static constexpr PlacementNames spanned {6, "spanned", "screen", 2, "fill"};
    switch (placement) {
    case WallpaperPlacement::tiled: return tiled;
    case WallpaperPlacement::stretched: return stretched;
    case WallpaperPlacement::fitted: return fitted;
    case WallpaperPlacement::filled: return filled;
    case WallpaperPlacement::spanned: return spanned;
    // Leaves the switch for the final return, which also answers centred for a value outside the
    // enumeration.
    case WallpaperPlacement::centred: break;
    }
    return centred;
}

}  // namespace win16::desktop
