// A wallpaper change on X against the other setters, on an Xvfb of its own
// at 1920 x 1080. Every program is timed from its request to the same event,
// the root window's _XROOTPMAP_ID replaced: ours from `wmsg post Tapestro
// 0x401` (WM_RANDOMIZE) to the resident program's change, the others from
// their start (feh --bg-center/--bg-tile and hsetroot -center/-tile on the
// BMP, xwallpaper --center/--tile on the same picture as PNG, since it reads
// no BMP). The programs take turns, run after run, with a pause between runs,
// so a machine that speeds up or slows down affects them alike.
//
// Rows run from 200 x 150 4-bit to 7680 x 4320 24-bit, centred and tiled;
// each prints the medians in milliseconds and our median over the fastest
// other setter's (goal: at most 0.25). Then a 4000 x 3000 JPEG photo
// filling the screen (WallpaperStyle=10) against feh --bg-fill, in turn the
// same way. Then the cold start: from starting the program, with the
// picture recorded, to its first change, against feh's whole run on the
// same picture (goal: at most 0.5). Last, a picture handed to Xfce: the resident program headless in an Xfce session (a bus of
// its own with xfconfd), from the request to xfconf announcing the backdrop's
// new picture, against xfconf-query's whole run setting the same property.
//
//   bench_wallpaper_change [--runs=N] [--pause-ms=M] [--sizes=K] [--photo-only]
//
// --sizes=K keeps the first K sizes of the table (all 5 by default);
// --photo-only runs the photo's row alone.
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "picture_folders.h"
#include "resident_process.h"
#include "virtual_display.h"
#include "xfce_session.h"

namespace {

using bench::picture_sizes;
using bench::PictureFolder;
using bench::PictureSize;
using clock_type = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double milliseconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

// The benchmark's own connection, told of every change of the root
// window's properties.
class RootWatch {
public:
    explicit RootWatch(const std::string& display) : m_display(XOpenDisplay(display.c_str()))
    {
        if (!m_display)
            throw std::runtime_error("cannot open " + display);
        m_atom = XInternAtom(m_display, "_XROOTPMAP_ID", False);
        XSelectInput(m_display, DefaultRootWindow(m_display), PropertyChangeMask);
        XSync(m_display, False);
    }
    ~RootWatch() { XCloseDisplay(m_display); }
    RootWatch(const RootWatch&) = delete;
    RootWatch& operator=(const RootWatch&) = delete;

    // Forgets the changes seen so far.
    void forget() { XSync(m_display, True); }
    // Waits for the next new value of _XROOTPMAP_ID; false after ten seconds.
    bool wait_for_new_root_pixmap()
    {
        const auto deadline = clock_type::now() + std::chrono::seconds(10);
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == PropertyNotify && event.xproperty.atom == m_atom
                    && event.xproperty.state == PropertyNewValue)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
            if (left.count() <= 0)
                return false;
            pollfd fd {ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()) + 1);
        }
    }

private:
    Display* m_display;
    Atom m_atom = None;
};

// The time from starting argv to the root pixmap replaced, in milliseconds,
// and the process's whole run; negative when the pixmap did not change.
struct Run {
    double to_change;
    double whole;
};

Run time_to_change(RootWatch& watch, const std::vector<std::string>& argv)
{
    watch.forget();
    const auto start = clock_type::now();
    const pid_t pid = bench::spawn(argv);
    const bool changed = watch.wait_for_new_root_pixmap();
    const double to_change = milliseconds_since(start);
    bench::wait_for(pid);
    return {changed ? to_change : -1, milliseconds_since(start)};
}

struct Setter {
    const char* name;
    std::vector<std::string> (*argv)(const PictureFolder&, bool tiled);
};

const Setter others[] = {
    {"feh", [](const PictureFolder& f, bool tiled) -> std::vector<std::string> {
         return {"/usr/bin/feh", "--no-fehbg", tiled ? "--bg-tile" : "--bg-center", f.bmp};
     }},
    {"hsetroot", [](const PictureFolder& f, bool tiled) -> std::vector<std::string> {
         return {"/usr/bin/hsetroot", tiled ? "-tile" : "-center", f.bmp};
     }},
    {"xwallpaper", [](const PictureFolder& f, bool tiled) -> std::vector<std::string> {
         return {"/usr/bin/xwallpaper", tiled ? "--tile" : "--center", f.png};
     }},
};
constexpr std::size_t other_count = std::size(others);

struct Options {
    int runs = 15;
    int pause_ms = 100;
    std::size_t sizes = std::size(picture_sizes);
    bool photo_only = false;
};

void pause(const Options& options) { std::this_thread::sleep_for(std::chrono::milliseconds(options.pause_ms)); }

// One row: the resident program and the others in turn, run after run.
void change_row(const bench::BenchHome& home, RootWatch& watch, const PictureFolder& folder, const PictureSize& size,
                bool tiled, const Options& options)
{
    bench::record_wallpaper(home, folder, tiled);
    const pid_t resident = bench::start_resident(home, bench::FrontEnd::x11);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past its start-up
    std::vector<double> ours;
    std::vector<std::vector<double>> theirs(other_count);
    for (int run = 0; run < options.runs; ++run) {
        // Each run starts with another program, so none always follows ours.
        for (std::size_t turn = 0; turn <= other_count; ++turn) {
            const std::size_t who = (turn + static_cast<std::size_t>(run)) % (other_count + 1);
            pause(options);
            if (who == other_count) {
                const Run change = time_to_change(watch, {WMSG_BINARY, "post", "Tapestro", "0x401"});
                if (change.to_change >= 0)
                    ours.push_back(change.to_change);
            } else {
                const Run change = time_to_change(watch, others[who].argv(folder, tiled));
                if (change.to_change >= 0)
                    theirs[who].push_back(change.to_change);
            }
        }
    }
    kill(resident, SIGTERM);
    bench::wait_for(resident);

    double fastest = 0;
    std::string line = "| " + bench::size_name(size) + " | " + (tiled ? "tiled" : "centred") + " | ";
    char cell[64];
    std::snprintf(cell, sizeof cell, "%.1f |", median(ours));
    line += cell;
    for (std::size_t i = 0; i < other_count; ++i) {
        const double m = median(theirs[i]);
        if (m > 0 && (fastest == 0 || m < fastest))
            fastest = m;
        std::snprintf(cell, sizeof cell, " %.1f |", m);
        line += cell;
    }
    std::snprintf(cell, sizeof cell, " %.2f |", fastest > 0 ? median(ours) / fastest : 0.0);
    line += cell;
    if (ours.size() < static_cast<std::size_t>(options.runs))
        line += " (" + std::to_string(options.runs - static_cast<int>(ours.size())) + " of ours did not change it)";
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// From starting the program, with the picture recorded, to its first change;
// against feh's whole run on the same picture.
void cold_start_row(const bench::BenchHome& home, RootWatch& watch, const PictureFolder& folder,
                    const PictureSize& size, const Options& options)
{
    bench::record_wallpaper(home, folder, false);
    std::vector<double> ours, feh;
    for (int run = 0; run < options.runs; ++run) {
        pause(options);
        watch.forget();
        const auto start = clock_type::now();
        const pid_t program = bench::spawn({TAPESTRO_BINARY, "--show=normal"});
        if (watch.wait_for_new_root_pixmap())
            ours.push_back(milliseconds_since(start));
        // Past the rest of its start-up, then gone before the next run.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(program, SIGTERM);
        bench::wait_for(program);
        pause(options);
        feh.push_back(time_to_change(watch, others[0].argv(folder, false)).whole);
    }
    std::printf("| %s | %.1f | %.1f | %.2f |\n", bench::size_name(size).c_str(), median(ours), median(feh),
                median(ours) / median(feh));
    std::fflush(stdout);
}

// A photo far larger than the screen, filling it (WallpaperStyle=10):
// the resident program and feh --bg-fill in turn, run after run, each timed
// to the new root pixmap.
void filled_photo_row(const bench::BenchHome& home, RootWatch& watch, const bench::PhotoFolder& folder,
                      const char* size, const Options& options)
{
    bench::record_filled_photo(home, folder);
    const pid_t resident = bench::start_resident(home, bench::FrontEnd::x11);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past its start-up
    std::vector<double> ours, feh;
    for (int run = 0; run < options.runs; ++run) {
        // Each run starts with the other program, so neither always follows the other.
        for (int turn = 0; turn < 2; ++turn) {
            pause(options);
            if ((turn + run) % 2 == 0) {
                const Run change = time_to_change(watch, {WMSG_BINARY, "post", "Tapestro", "0x401"});
                if (change.to_change >= 0)
                    ours.push_back(change.to_change);
            } else {
                const Run change = time_to_change(watch, {"/usr/bin/feh", "--no-fehbg", "--bg-fill", folder.jpeg});
                if (change.to_change >= 0)
                    feh.push_back(change.to_change);
            }
        }
    }
    kill(resident, SIGTERM);
    bench::wait_for(resident);
    std::printf("| %s JPEG | filled | %.1f | %.1f | %.2f |", size, median(ours), median(feh),
                median(feh) > 0 ? median(ours) / median(feh) : 0.0);
    if (ours.size() < static_cast<std::size_t>(options.runs))
        std::printf(" (%d of ours did not change it)", options.runs - static_cast<int>(ours.size()));
    std::printf("\n");
    std::fflush(stdout);
}

void filled_photo_table(const bench::BenchHome& home, RootWatch& watch, const Options& options)
{
    std::printf("A photo filling the 1920x1080 Xvfb, against feh --bg-fill, medians of %d interleaved runs (ms):\n\n",
                options.runs);
    std::printf("| picture | style | ours | feh | ratio |\n|---|---|---|---|---|\n");
    filled_photo_row(home, watch, bench::make_photo_folder(home, 4000, 3000), "4000x3000", options);
}

// The hand-over to Xfce: the resident program headless in an Xfce session,
// from the request to xfconf announcing the new picture, against
// xfconf-query's whole run setting the same property, in turn.
void xfce_row(const bench::BenchHome& home, const PictureFolder& folder, const PictureSize& size,
              const Options& options)
{
    bench::XfceSession session(home);
    bench::record_wallpaper(home, folder, false);
    const pid_t resident = bench::start_resident(home, bench::FrontEnd::headless);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past its start-up
    std::vector<double> ours, xfconf_query;
    for (int run = 0; run < options.runs; ++run) {
        pause(options);
        const auto start = clock_type::now();
        const pid_t poster = bench::spawn({WMSG_BINARY, "post", "Tapestro", "0x401"});
        if (session.wait_for_new_image())
            ours.push_back(milliseconds_since(start));
        bench::wait_for(poster);
        pause(options);
        // A value neither of ours, so every set is a change.
        const auto set = clock_type::now();
        bench::wait_for(bench::spawn({"/usr/bin/xfconf-query", "-c", "xfce4-desktop", "-p",
                                      bench::XfceSession::last_image(), "-s", "/run-" + std::to_string(run)}));
        xfconf_query.push_back(milliseconds_since(set));
    }
    kill(resident, SIGTERM);
    bench::wait_for(resident);
    std::printf("| %s | %.1f | %.1f | %.2f |", bench::size_name(size).c_str(), median(ours), median(xfconf_query),
                median(ours) / median(xfconf_query));
    if (ours.size() < static_cast<std::size_t>(options.runs))
        std::printf(" (%d of ours did not reach xfconf)", options.runs - static_cast<int>(ours.size()));
    std::printf("\n");
    std::fflush(stdout);
}

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            options.runs = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--pause-ms=", 11) == 0)
            options.pause_ms = std::max(0, std::atoi(argv[i] + 11));
        else if (std::strncmp(argv[i], "--sizes=", 8) == 0)
            options.sizes =
                std::clamp<std::size_t>(static_cast<std::size_t>(std::atoi(argv[i] + 8)), 1, std::size(picture_sizes));
        else if (std::strcmp(argv[i], "--photo-only") == 0)
            options.photo_only = true;
        else
            throw std::runtime_error(std::string("unknown option ") + argv[i]);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = parse(argc, argv);
        bench::BenchHome home;
        const bench::VirtualDisplay display(1920, 1080);
        RootWatch watch(display.name());
        if (options.photo_only) {
            filled_photo_table(home, watch, options);
            return 0;
        }
        std::vector<PictureFolder> folders;
        for (std::size_t i = 0; i < options.sizes; ++i)
            folders.push_back(bench::make_picture_folder(home, static_cast<int>(i), picture_sizes[i], true));

        std::printf("Change on a 1920x1080 Xvfb, medians of %d interleaved runs, %d ms apart (ms):\n\n", options.runs,
                    options.pause_ms);
        std::printf("| picture | style | ours | feh | hsetroot | xwallpaper | ratio to the fastest |\n");
        std::printf("|---|---|---|---|---|---|---|\n");
        for (std::size_t i = 0; i < options.sizes; ++i)
            for (const bool tiled : {false, true})
                change_row(home, watch, folders[i], picture_sizes[i], tiled, options);

        std::printf("\n");
        filled_photo_table(home, watch, options);

        std::printf("\nCold start to the first change, centred, against feh's whole run (ms):\n\n");
        std::printf("| picture | ours | feh | ratio |\n|---|---|---|---|\n");
        for (std::size_t i = 0; i < options.sizes; ++i)
            if (picture_sizes[i].width == 1920 || picture_sizes[i].width == 3840)
                cold_start_row(home, watch, folders[i], picture_sizes[i], options);

        std::printf("\nHanded to Xfce, headless: from the request to xfconf's announcement of the new picture,\n"
                    "against xfconf-query's whole run setting it (ms):\n\n");
        std::printf("| picture | ours | xfconf-query | ratio |\n|---|---|---|---|\n");
        const std::size_t full_hd = std::min<std::size_t>(2, options.sizes - 1);
        xfce_row(home, folders[full_hd], picture_sizes[full_hd], options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_wallpaper_change: %s\n", error.what());
        return 1;
    }
    return 0;
}
