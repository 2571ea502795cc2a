// The idle cost of the resident program: private memory (Private_Dirty of
// /proc/PID/smaps_rollup) and wake-ups (voluntary context switches) over a
// few minutes with the one-minute timer running, on the headless front end
// or, with --x11, showing its icon on an Xvfb of its own at 1920 x 1080.
// Then the memory it keeps after it has worked: for each picture size, a
// fresh program makes --changes changes (default 100, `wmsg post Tapestro
// 0x401` each, the next once WIN.INI records the last), and its private
// memory is read once it is idle again, beside its peak resident set
// (VmHWM), which the largest change sets. With --xfce the program runs
// headless in an Xfce session (a bus of its own with xfconfd), so every
// change is handed to xfconf and the desktop environments' module is loaded.
// Run it by itself; the idle part
// takes --minutes (default 3) of real time, --minutes=0 skips it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "picture_folders.h"
#include "resident_process.h"
#include "virtual_display.h"
#include "xfce_session.h"

namespace {

// The value of a "Name: value" line of a /proc file, or -1.
long proc_field(const std::string& path, const std::string& name)
{
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0)
            return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    return -1;
}

std::string read_all(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Options {
    int minutes = 3;
    int changes = 100;
    bool on_x11 = false;
    bool in_xfce = false;  // headless in an Xfce session, each change handed to xfconf
};

bench::FrontEnd front_end(const Options& options)
{
    return options.on_x11 ? bench::FrontEnd::x11 : bench::FrontEnd::headless;
}

void idle_minutes(const bench::BenchHome& home, const Options& options)
{
    const pid_t pid = bench::start_resident(home, front_end(options));
    std::this_thread::sleep_for(std::chrono::seconds(2));  // past start-up
    const std::string proc = "/proc/" + std::to_string(pid);
    const long switches_before = proc_field(proc + "/status", "voluntary_ctxt_switches");
    std::this_thread::sleep_for(std::chrono::minutes(options.minutes));
    const long switches_after = proc_field(proc + "/status", "voluntary_ctxt_switches");
    const long private_kib = proc_field(proc + "/smaps_rollup", "Private_Dirty");
    kill(pid, SIGTERM);
    bench::wait_for(pid);

    const double per_minute = static_cast<double>(switches_after - switches_before) / options.minutes;
    std::printf("idle over %d min: %.1f wake-ups per minute (goal: at most 1, one per timer tick)\n", options.minutes,
                per_minute);
    std::printf("private memory: %ld KiB\n\n", private_kib);
}

// Private memory once idle after the changes, and the peak resident set;
// false when a change did not come within five seconds.
bool after_changes(const bench::BenchHome& home, const bench::PictureFolder& folder, const bench::PictureSize& size,
                   const Options& options)
{
    bench::record_wallpaper(home, folder, false);
    const pid_t pid = bench::start_resident(home, front_end(options));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int made = 0;
    for (; made < options.changes; ++made) {
        const std::string before = read_all(home.profile());
        bench::wait_for(bench::spawn({WMSG_BINARY, "post", "Tapestro", "0x401"}));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (read_all(home.profile()) == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (read_all(home.profile()) == before)
            break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // idle again
    const std::string proc = "/proc/" + std::to_string(pid);
    const long private_kib = proc_field(proc + "/smaps_rollup", "Private_Dirty");
    const long peak_kib = proc_field(proc + "/status", "VmHWM");
    kill(pid, SIGTERM);
    bench::wait_for(pid);
    std::printf("| %s | %d | %ld | %ld |\n", bench::size_name(size).c_str(), made, private_kib, peak_kib);
    std::fflush(stdout);
    return made == options.changes;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--minutes=", 10) == 0)
            options.minutes = std::max(0, std::atoi(argv[i] + 10));
        else if (std::strncmp(argv[i], "--changes=", 10) == 0)
            options.changes = std::max(1, std::atoi(argv[i] + 10));
        options.on_x11 = options.on_x11 || std::strcmp(argv[i], "--x11") == 0;
        options.in_xfce = options.in_xfce || std::strcmp(argv[i], "--xfce") == 0;
    }

    // A binary just built still has dirty pages in the page cache, which a
    // process that maps them alone counts as its own Private_Dirty.
    sync();

    bench::BenchHome home;
    std::unique_ptr<bench::VirtualDisplay> display;
    if (options.on_x11)
        display = std::make_unique<bench::VirtualDisplay>(1920, 1080);
    // The desktop environments' module is loaded once the first change is handed over.
    std::unique_ptr<bench::XfceSession> xfce;
    if (options.in_xfce)
        xfce = std::make_unique<bench::XfceSession>(home);
    if (options.minutes > 0)
        idle_minutes(home, options);

    std::printf("After %d changes, centred (goal: private memory under %s; KiB):\n\n", options.changes,
                options.on_x11 ? "1536 KiB on X" : "512 KiB on the headless front end");
    std::printf("| picture | changes made | private memory | peak resident |\n|---|---|---|---|\n");
    bool all_made = true;
    int index = 0;
    for (const bench::PictureSize& size : bench::picture_sizes) {
        const bench::PictureFolder folder = bench::make_picture_folder(home, index++, size, false);
        all_made = after_changes(home, folder, size, options) && all_made;
    }
    return all_made ? 0 : 1;
}
