// The wallpaper as the desktop shows it: placed as [Desktop] WallpaperStyle
// and TileWallpaper say, and at the start of a session the one that WIN.INI
// records.
//
// Each wallpaper shown is named to the front end (the file, its size and
// time, and how it is shown), so that a later start can see that the desktop
// still shows it and paint nothing.
#pragma once

#include <string>

#include "driver.h"

namespace win16 {

// [Desktop] WallpaperStyle as later Windows versions write it beside
// TileWallpaper: 2 stretch, 6 fit, 10 fill, 22 span; any other value is 0,
// centred, or tiled when TileWallpaper=1.
WallpaperPlacement wallpaper_placement();

// The name by which the front end knows a wallpaper it showed: the file as
// it is now and the way it is shown.
std::string wallpaper_name(const std::string& host_path, WallpaperPlacement);

// Shows the wallpaper that [Desktop] wallpaper= records on the front end's
// desktop, as a desktop does when a session starts, unless it shows that one
// already or a desktop program draws the desktop (it shows its own record).
// A recorded file that is missing or no bitmap paints nothing; WIN.INI is
// only read.
void show_recorded_wallpaper();

}  // namespace win16
