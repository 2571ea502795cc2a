// A wallpaper change on X: from `wmsg post Tapestro 0x401` (WM_RANDOMIZE) to
// the root window's _XROOTPMAP_ID replaced, with the resident program on an
// Xvfb of its own at 1920 x 1080, against the whole-process time of
// `hsetroot -center` and `feh --no-fehbg --bg-center` on the same file, in
// the same run. Two pairs of pictures: 1920 x 1080 24-bit and 640 x 480
// 8-bit. The counter "ratio" is our median over the fastest setter's median
// (goal: at most 0.5); the medians themselves are in milliseconds.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "resident_process.h"
#include "virtual_display.h"

namespace {

using clock_type = std::chrono::steady_clock;

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void put_le(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A bottom-up BMP of 24 or 8 bits per pixel with a gradient tinted by
// shade, so the two pictures of a pair differ in every pixel.
std::string gradient_bmp(int width, int height, int bits, std::uint8_t shade)
{
    const int stride = (width * bits / 8 + 3) & ~3;
    const int palette = bits == 8 ? 256 * 4 : 0;
    std::string out = "BM";
    put_le(out, static_cast<std::uint32_t>(54 + palette + stride * height), 4);
    put_le(out, 0, 4);
    put_le(out, static_cast<std::uint32_t>(54 + palette), 4);
    for (const std::uint32_t field : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)})
        put_le(out, field, 4);
    put_le(out, 1, 2);
    put_le(out, static_cast<std::uint32_t>(bits), 2);
    for (const std::uint32_t field : {0u, static_cast<std::uint32_t>(stride * height), 2835u, 2835u,
                                      bits == 8 ? 256u : 0u, 0u})
        put_le(out, field, 4);
    for (int i = 0; i < palette / 4; ++i)
        put_le(out, static_cast<std::uint32_t>(i << 16 | (255 - i) << 8 | shade), 4);
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            if (bits == 8) {
                row.push_back(static_cast<char>((x + y) & 0xff));
            } else {
                row.push_back(static_cast<char>(shade));
                row.push_back(static_cast<char>(y & 0xff));
                row.push_back(static_cast<char>(x & 0xff));
            }
        }
        row.resize(static_cast<std::size_t>(stride), '\0');
        out += row;
    }
    return out;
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

    // Forgets the changes seen so far.
    void forget() { XSync(m_display, True); }
    // Waits for the next new value of _XROOTPMAP_ID; false after five seconds.
    bool wait_for_new_root_pixmap()
    {
        const auto deadline = clock_type::now() + std::chrono::seconds(5);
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

// The resident program on the display, started once other programs can
// reach its window.
double run_seconds(const std::vector<std::string>& argv)
{
    const auto start = clock_type::now();
    bench::wait_for(bench::spawn(argv));
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// state.range(0): 1 for the 1920 x 1080 24-bit pair, 0 for 640 x 480 8-bit.
void WallpaperChange(benchmark::State& state)
{
    const bool full_screen = state.range(0) != 0;
    bench::BenchHome home;
    for (const char* name : {"A.BMP", "B.BMP"}) {
        const std::uint8_t shade = name[0] == 'A' ? 0x40 : 0xc0;
        std::ofstream(home.root() / "pics" / name, std::ios::binary)
            << (full_screen ? gradient_bmp(1920, 1080, 24, shade) : gradient_bmp(640, 480, 8, shade));
    }
    const std::string picture = (home.root() / "pics" / "A.BMP").string();
    const bench::VirtualDisplay display;
    RootWatch watch(display.name());
    const pid_t resident = bench::start_resident(home, bench::FrontEnd::x11);
    // Past whatever it paints as it starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    std::vector<double> ours, hsetroot, feh;
    for (auto _ : state) {
        watch.forget();
        const auto start = clock_type::now();
        const pid_t poster = bench::spawn({WMSG_BINARY, "post", "Tapestro", "0x401"});
        const bool changed = watch.wait_for_new_root_pixmap();
        ours.push_back(std::chrono::duration<double>(clock_type::now() - start).count());
        bench::wait_for(poster);
        if (!changed) {
            state.SkipWithError("the root pixmap did not change");
            break;
        }
        state.SetIterationTime(ours.back());
        hsetroot.push_back(run_seconds({"/usr/bin/hsetroot", "-center", picture}));
        feh.push_back(run_seconds({"/usr/bin/feh", "--no-fehbg", "--bg-center", picture}));
    }
    if (!hsetroot.empty()) {
        const double fastest = std::min(median(hsetroot), median(feh));
        state.counters["ratio"] = median(ours) / fastest;
        state.counters["ours_ms"] = median(ours) * 1e3;
        state.counters["hsetroot_ms"] = median(hsetroot) * 1e3;
        state.counters["feh_ms"] = median(feh) * 1e3;
    }
    kill(resident, SIGTERM);
    bench::wait_for(resident);
}

}  // namespace

BENCHMARK(WallpaperChange)->ArgName("full_screen_24bit")->Arg(1)->Arg(0)->UseManualTime()->Iterations(30)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
