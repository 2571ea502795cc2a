// The desktop service: setting the wallpaper.
#include "driver.h"
#include "ipc/ipc.h"
#include "kernel/dos_fs.h"
#include "win16.h"

namespace {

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
    const auto image = win16::read_bmp_file(*host_path);
    if (!image)
        return FALSE;

    const bool tiled = GetProfileInt("Desktop", "TileWallpaper", 0) == 1;
    const bool shown = win16::driver().set_wallpaper(*image, tiled);
    BOOL recorded = TRUE;
    if (winIni & SPIF_UPDATEINIFILE)
        recorded = WriteProfileString("Desktop", "wallpaper", path);
    if (winIni & SPIF_SENDWININICHANGE) {
        SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("Desktop"));
        // Other processes hear of it too; the section name is a pointer and stays here.
        win16::ipc::post_to_other_processes(WM_WININICHANGE, 0, 0);
    }
    return shown && recorded;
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
