/*
 * Works out how the wallpaper is placed, builds a name that identifies it, and paints the recorded
 * one only when the driver needs it. The driver learns the name only after the picture was set, so
 * a failed read or paint does not pass for a wallpaper already shown.
 */
#include "user/desktop_wallpaper.h"

#include <sys/stat.h>

#include "driver.h"
#include "gdi/picture_readers.h"
#include "kernel/dos_fs.h"
#include "win16.h"

namespace win16 {

WallpaperPlacement wallpaper_placement()
{
    // TileWallpaper counts only when no listed style is set: style 10 with TileWallpaper=1 is
    // filled, not tiled.
    switch (GetProfileInt("Desktop", "WallpaperStyle", 0)) {
    case 2: return WallpaperPlacement::stretched;
    case 6: return WallpaperPlacement::fitted;
    case 10: return WallpaperPlacement::filled;
    case 22: return WallpaperPlacement::spanned;
    default:
        return GetProfileInt("Desktop", "TileWallpaper", 0) == 1 ? WallpaperPlacement::tiled
                                                                 : WallpaperPlacement::centred;
    }
}

std::string wallpaper_name(const std::string& host_path, WallpaperPlacement placement)
{
    struct stat st {};
    std::string name = host_path;
    // The nanoseconds tell apart two writes in one second. If stat fails, the name is just the
    // path and placement.
    if (stat(host_path.c_str(), &st) == 0)
        name += '\n' + std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec) + '.'
            + std::to_string(st.st_mtim.tv_nsec);
    return name + "\nplaced " + std::to_string(static_cast<int>(placement));
}

void show_recorded_wallpaper()
{
    char recorded[260];
    GetProfileString("Desktop", "wallpaper", "", recorded, sizeof recorded);
    const std::optional<std::string> host_path = *recorded ? dos::to_host(recorded) : std::nullopt;
    if (!host_path)
        return;
    const WallpaperPlacement placement = wallpaper_placement();
    const std::string name = wallpaper_name(*host_path, placement);
    // Both checks come before the file is opened, so an unneeded picture is never read.
    if (!driver().needs_wallpaper(name) || !driver().desktop_window_class().empty())
        return;
    const auto picture = open_picture_file(*host_path);
    if (picture && driver().set_wallpaper(*picture, placement))
        driver().name_wallpaper(name);
}

}  // namespace win16
