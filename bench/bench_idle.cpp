// The idle cost of the resident program: private memory (Private_Dirty of
// /proc/PID/smaps_rollup) and wake-ups (voluntary context switches) over a
// few minutes with the one-minute timer running, on the headless front end
// or, with --x11, showing its icon on an Xvfb of its own. Run it by itself;
// each run takes --minutes (default 3) of real time.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <memory>

#include "resident_process.h"
#include "virtual_display.h"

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

}  // namespace

int main(int argc, char** argv)
{
    int minutes = 3;
    bool on_x11 = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--minutes=", 10) == 0)
            minutes = std::max(1, std::atoi(argv[i] + 10));
        on_x11 = on_x11 || std::strcmp(argv[i], "--x11") == 0;
    }

    // A binary just built still has dirty pages in the page cache, which a
    // process that maps them alone counts as its own Private_Dirty.
    sync();

    bench::BenchHome home;
    std::unique_ptr<bench::VirtualDisplay> display;
    if (on_x11)
        display = std::make_unique<bench::VirtualDisplay>(1024, 768);
    const pid_t pid = bench::start_resident(home, on_x11 ? bench::FrontEnd::x11 : bench::FrontEnd::headless);
    std::this_thread::sleep_for(std::chrono::seconds(2));  // past start-up
    const std::string proc = "/proc/" + std::to_string(pid);
    const long switches_before = proc_field(proc + "/status", "voluntary_ctxt_switches");
    std::this_thread::sleep_for(std::chrono::minutes(minutes));
    const long switches_after = proc_field(proc + "/status", "voluntary_ctxt_switches");
    const long private_kib = proc_field(proc + "/smaps_rollup", "Private_Dirty");
    kill(pid, SIGTERM);
    bench::wait_for(pid);

    const double per_minute = static_cast<double>(switches_after - switches_before) / minutes;
    std::printf("idle over %d min: %.1f wake-ups per minute (goal: at most 1, one per timer tick)\n", minutes, per_minute);
    std::printf("private memory: %ld KiB (goal: under %s)\n", private_kib,
                on_x11 ? "1536 KiB on X" : "512 KiB on the headless front end");
    return 0;
}
