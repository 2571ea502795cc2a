// LXDE's and LXQt's desktops are drawn by pcmanfm and pcmanfm-qt, which
// take a new wallpaper from a second copy started with --set-wallpaper: it
// hands the request to the running one and ends. Without a running one the
// second copy would stay, so it is started only when the desktop runs. The
// path is one argument of its own; no shell sees it.
#include <dirent.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/desktops.h"
#include "desktop/gio_exchange.h"
#include "desktop/placement_names.h"

namespace win16::desktop {

namespace {

// Whether a process of ours runs this program.
bool runs(const std::string& program)
{
    DIR* proc = opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream status("/proc/" + pid + "/status");
        std::string name;
        bool ours = false;
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Name:\t", 0) == 0)
                name = line.substr(6);
            else if (line.rfind("Uid:\t", 0) == 0)
                ours = std::strtoul(line.c_str() + 5, nullptr, 10) == getuid();
        }
        if (ours && name == program) {
            found = true;
            break;
        }
    }
    closedir(proc);
    return found;
}

class PcmanfmDesktop final : public DesktopEnvironment {
public:
    explicit PcmanfmDesktop(DesktopKind kind) : m_program(kind == DesktopKind::lxqt ? "pcmanfm-qt" : "pcmanfm") { }

    HandOver set_wallpaper(const std::string& host_path, WallpaperPlacement placement, ModalLoop& loop) override
    {
        if (!runs(m_program))
            return HandOver::failed;
        const std::string wallpaper = "--set-wallpaper=" + host_path;
        const std::string mode = std::string("--wallpaper-mode=") + placement_names(placement).pcmanfm_mode;
        const char* argv[] = {m_program.c_str(), wallpaper.c_str(), mode.c_str(), nullptr};
        GPid child = 0;
        if (!g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr,
                           static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                                    G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                           nullptr, nullptr, &child, nullptr))
            return HandOver::failed;
        GioExchange exchange(loop);
        struct Exit {
            bool ended = false;
            gint status = 0;
        } exit;
        GSource* watch = g_child_watch_source_new(child);
        g_source_set_callback(
            watch, G_SOURCE_FUNC(+[](GPid, gint status, gpointer data) {
                auto* ended = static_cast<Exit*>(data);
                ended->ended = true;
                ended->status = status;
            }),
            &exit, nullptr);
        g_source_attach(watch, g_main_context_get_thread_default());
        const bool ended = exchange.wait([&] { return exit.ended; });
        g_source_destroy(watch);
        g_source_unref(watch);
        if (!ended) {
            // It hangs: ended by its pid.
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        g_spawn_close_pid(child);
        return taken_if(ended && g_spawn_check_wait_status(exit.status, nullptr));
    }

private:
    std::string m_program;
};

}  // namespace

std::unique_ptr<DesktopEnvironment> pcmanfm_desktop(DesktopKind kind) { return std::make_unique<PcmanfmDesktop>(kind); }

}  // namespace win16::desktop
