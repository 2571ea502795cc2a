// The wallpaper on the root window, painted the way common X wallpaper setters
// do, so terminals, compositors and the other setters see it and can take over
// and hand back: a pixmap of the root window's size that outlives the program
// (its connection, one for each change, closes with RetainPermanent), named by
// the _XROOTPMAP_ID and ESETROOT_PMAP_ID properties, and the pixmap of an
// earlier setter freed.
#pragma once

#include <cstdint>
#include <memory>

#include "driver.h"
#include "gdi/picture.h"
#include "x11/wallpaper_connection.h"

namespace win16 {

// Paints picture on the root window over connection, which it closes: tiled
// from the top left corner; centred on each monitor (XRandR) over the
// desktop colour (0x00RRGGBB), its middle when it is larger than the
// monitor, and then only the part that shows is decoded; or scaled to each
// monitor, or across their bounding box when spanned, and then decoded
// whole. False, with the wallpaper left as it was, when the display cannot
// be reached (connection is null), its visual is not TrueColor, the picture
// fails to decode or the server refuses the pixmap.
bool set_root_wallpaper(std::unique_ptr<WallpaperConnection> connection, const Picture& picture,
                        WallpaperPlacement placement, std::uint32_t desktop_colour);
// The same over a connection opened now to the display that DISPLAY names.
bool set_root_wallpaper(const Picture& picture, WallpaperPlacement placement, std::uint32_t desktop_colour);

}  // namespace win16
