#include "ipc/runtime_dir_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "kernel/file_descriptor.h"
#include "kernel/runtime_dir.h"
#include "user/wake_sources.h"

namespace win16::ipc {

namespace {

// In the directory only removals and renamings matter: what we keep there
// can only be lost by them. Its parent is watched only while the directory
// is missing, for its return.
constexpr std::uint32_t directory_events
    = IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
constexpr std::uint32_t parent_events = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;
constexpr long quiet_ms = 500;

FileDescriptor g_inotify;
FileDescriptor g_quiet_timer;
int g_directory_watch = -1;
int g_parent_watch = -1;
std::function<void()> g_on_change;

std::string parent_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Watches the directory when it is there, else its parent until it is back.
void arm()
{
    if (g_directory_watch >= 0)
        return;
    const std::string path = runtime_dir_path();
    g_directory_watch = inotify_add_watch(g_inotify.get(), path.c_str(), directory_events);
    if (g_directory_watch < 0 && g_parent_watch < 0) {
        g_parent_watch = inotify_add_watch(g_inotify.get(), parent_of(path).c_str(), parent_events);
        // It may have come back before its parent was watched.
        g_directory_watch = inotify_add_watch(g_inotify.get(), path.c_str(), directory_events);
    }
    if (g_directory_watch >= 0 && g_parent_watch >= 0) {
        inotify_rm_watch(g_inotify.get(), g_parent_watch);
        g_parent_watch = -1;
    }
}

void start_quiet_timer()
{
    const itimerspec once {.it_interval = {}, .it_value = {.tv_sec = 0, .tv_nsec = quiet_ms * 1'000'000}};
    timerfd_settime(g_quiet_timer.get(), 0, &once, nullptr);
}

void on_events()
{
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    ssize_t got = 0;
    while ((got = read(g_inotify.get(), buffer, sizeof buffer)) > 0) {
        changed = true;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->wd != g_directory_watch || !(event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)))
                continue;
            // A directory moved away keeps its watch; it is not ours to follow.
            if (event->mask & IN_MOVE_SELF)
                inotify_rm_watch(g_inotify.get(), g_directory_watch);
            g_directory_watch = -1;
        }
    }
    arm();
    // While the directory is missing there is nothing to put back.
    if (changed && g_directory_watch >= 0)
        start_quiet_timer();
}

void on_quiet()
{
    std::uint64_t expirations = 0;
    if (read(g_quiet_timer.get(), &expirations, sizeof expirations) == sizeof expirations)
        g_on_change();
}

}  // namespace

void watch_runtime_dir(std::function<void()> on_change)
{
    if (g_inotify.valid())
        return;
    FileDescriptor inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    FileDescriptor quiet_timer(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    if (!inotify.valid() || !quiet_timer.valid())
        return;
    g_inotify = std::move(inotify);
    g_quiet_timer = std::move(quiet_timer);
    g_on_change = std::move(on_change);
    arm();
    watch_fd(g_inotify.get(), POLLIN, [](short) { on_events(); });
    watch_fd(g_quiet_timer.get(), POLLIN, [](short) { on_quiet(); });
}

}  // namespace win16::ipc
