// The desktop service: setting the wallpaper.
#include <optional>
#include <string>

#include "desktop_environment.h"
#include "driver.h"
#include "gdi/picture_readers.h"
#include "ipc/ipc.h"
#include "kernel/dos_fs.h"
#include "user/desktop_wallpaper.h"
#include "user/modal_loop.h"
#include "win16.h"

namespace {

// Counts the changes, so a change that a newer one overtook while it waited
// for the desktop environment leaves the screen and the record to the newer.
unsigned g_changes = 0;

struct Shown {
    bool painted = false;                              // on the root window
    win16::HandOver handed = win16::HandOver::skipped;  // to the desktop environment
    bool overtaken = false;
};

// Shows the picture (BMP, JPEG or PNG) at a host path if it is one: checked
// here, handed to the desktop environment when one owns the desktop, then
// decoded by the front end only as far as it shows, and its file and buffers
// let go of before the change goes on. Nothing when it is not a picture.
std::optional<Shown> show_wallpaper(const std::string& host_path)
{
    const auto picture = win16::open_picture_file(host_path);
    if (!picture)
        return std::nullopt;
    const unsigned change = ++g_changes;
    const win16::WallpaperPlacement placement = win16::wallpaper_placement();
    Shown shown;
    if (win16::DesktopEnvironment* desktop = win16::desktop_environment()) {
        // Messages go on meanwhile; one of them may change the wallpaper again.
        shown.handed = desktop->set_wallpaper(host_path, placement, win16::modal_loop());
        shown.overtaken = change != g_changes;
        if (shown.overtaken)
            return shown;
    }
    // A desktop window that took the picture sets the root window's pixmap
    // itself; painting over it would free its pixmap from under it.
    const bool desktop_paints_root =
        shown.handed == win16::HandOver::taken && !win16::driver().desktop_window_class().empty();
    shown.painted = !desktop_paints_root && win16::driver().set_wallpaper(*picture, placement);
    if (shown.painted)
        win16::driver().name_wallpaper(win16::wallpaper_name(host_path, placement));
    return shown;
}

// Makes the bitmap at a DOS path the wallpaper. Only a file that reads as a
// valid bitmap goes further: then it is shown, recorded as [Desktop]
// wallpaper, and announced to every top-level window before we return; a
// picture shown nowhere because the desktop environment failed is not
// recorded. TRUE only when it was shown where the user looks (the desktop
// environment's desktop if there is one) and recorded.
BOOL set_desk_wallpaper(LPCSTR path, UINT winIni)
{
    if (!path || !*path)
        return FALSE;
    const auto host_path = win16::dos::to_host(path);
    if (!host_path)
        return FALSE;
    const std::optional<Shown> shown = show_wallpaper(*host_path);
    if (!shown)
        return FALSE;
    const bool taken = shown->handed == win16::HandOver::taken;
    if (shown->overtaken)
        return taken;
    if (shown->handed == win16::HandOver::failed && !shown->painted)
        return FALSE;
    BOOL recorded = TRUE;
    if (winIni & SPIF_UPDATEINIFILE)
        recorded = WriteProfileString("Desktop", "wallpaper", path);
    if (winIni & SPIF_SENDWININICHANGE) {
        SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("Desktop"));
        // Other processes hear of it too; the section name is a pointer and stays here.
        win16::ipc::post_to_other_processes(WM_WININICHANGE, 0, 0);
    }
    const bool seen = shown->handed == win16::HandOver::skipped ? shown->painted : taken;
    return seen && recorded;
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
