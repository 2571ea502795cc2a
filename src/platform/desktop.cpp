// The desktop service: setting the wallpaper.
#include <optional>
#include <string>

#include "driver.h"
#include "ipc/ipc.h"
#include "kernel/dos_fs.h"
#include "win16.h"

namespace {

// Shows the bitmap at a host path if it is one: checked here, decoded by the
// front end only as far as it shows, and its file and buffers let go of
// before the change goes on. Nothing when it is not a bitmap, else whether
// the front end showed it.
std::optional<bool> show_wallpaper(const std::string& host_path)
{
    const auto picture = win16::open_bmp_file(host_path);
    if (!picture)
        return std::nullopt;
    const bool tiled = GetProfileInt("Desktop", "TileWallpaper", 0) == 1;
    return win16::driver().set_wallpaper(*picture, tiled);
}

// Makes the bitmap at a DOS path the wallpaper. Only a file that reads as a
// valid bitmap goes further: then it is painted, recorded as [Desktop]
// wallpaper, and announced to every top-level window before we return. TRUE
// only when it was both shown and recorded.
BOOL set_desk_wallpaper(LPCSTR path, UINT winIni)
{
    if (!path || !*path)
        return FALSE;
    const auto host_path = win16::dos::to_host(path);
    if (!host_path)
        return FALSE;
    const std::optional<bool> shown = show_wallpaper(*host_path);
    if (!shown)
        return FALSE;
    BOOL recorded = TRUE;
    if (winIni & SPIF_UPDATEINIFILE)
        recorded = WriteProfileString("Desktop", "wallpaper", path);
    if (winIni & SPIF_SENDWININICHANGE) {
        SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("Desktop"));
        // Other processes hear of it too; the section name is a pointer and stays here.
        win16::ipc::post_to_other_processes(WM_WININICHANGE, 0, 0);
    }
    return *shown && recorded;
}

}  // namespace

BOOL WINAPI SystemParametersInfo(UINT action, UINT /*uParam*/, LPVOID pvParam, UINT winIni)
{
    switch (action) {
    case SPI_SETDESKWALLPAPER:
        return set_desk_wallpaper(static_cast<LPCSTR>(pvParam), winIni);
    default:
        return FALSE;
    }
}
