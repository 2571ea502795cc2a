// What a random change costs against one plain readdir pass over the same
// directory, for directories of 2, 1,000 and 30,000 bitmaps.
//
// Each iteration times one readdir pass and one PaperChanger::Randomize (one
// listing, the check of the drawn bitmap, the change of WIN.INI, the
// announcement) back to back; the counter "passes" is the ratio of their
// medians (goal: at most 1.2). "Settled" is a picture folder that has not
// changed for a while; "JustChanged" one that changed a moment ago, for
// which no table of names may be reused.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "changer/paper_changer.h"
#include "resident_process.h"

namespace {

namespace fs = std::filesystem;

// C:\PN\ with count bitmaps named img_00001.bmp and so on, made once.
std::string folder(const bench::BenchHome& home, int count)
{
    const fs::path dir = home.root() / ("p" + std::to_string(count));
    if (!fs::exists(dir)) {
        fs::create_directories(dir);
        char file[32];
        for (int i = 1; i <= count; ++i) {
            std::snprintf(file, sizeof file, "img_%05d.bmp", i);
            std::ofstream(dir / file, std::ios::binary) << bench::tiny_bitmap(1);
        }
    }
    return "C:\\P" + std::to_string(count) + "\\IMG_00001.BMP";
}

bench::BenchHome& home()
{
    static bench::BenchHome instance;
    return instance;
}

void set_mtime(const fs::path& dir, bool long_ago)
{
    timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    if (long_ago)
        times[0] = times[1] = timespec {std::time(nullptr) - 3600, 0};
    utimensat(AT_FDCWD, dir.c_str(), times, 0);
}

std::size_t readdir_pass(const fs::path& dir)
{
    std::size_t entries = 0;
    DIR* stream = opendir(dir.c_str());
    while (const dirent* entry = readdir(stream))
        entries += entry->d_name[0] != 0;
    closedir(stream);
    return entries;
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void Randomize(benchmark::State& state, bool settled)
{
    const int count = static_cast<int>(state.range(0));
    const std::string wallpaper = folder(home(), count);
    const fs::path dir = home().root() / ("p" + std::to_string(count));
    WriteProfileString("Desktop", "wallpaper", wallpaper.c_str());
    PaperChanger changer;
    set_mtime(dir, settled);

    std::vector<double> pass_times, change_times;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        if (!settled)
            set_mtime(dir, false);
        const auto t0 = clock::now();
        benchmark::DoNotOptimize(readdir_pass(dir));
        const auto t1 = clock::now();
        benchmark::DoNotOptimize(changer.Randomize());
        const auto t2 = clock::now();
        changer.SetCurPaper();
        pass_times.push_back(std::chrono::duration<double>(t1 - t0).count());
        change_times.push_back(std::chrono::duration<double>(t2 - t1).count());
        state.SetIterationTime(change_times.back());
    }
    state.counters["passes"] = median(change_times) / median(pass_times);
    state.counters["readdir_us"] = median(pass_times) * 1e6;
}

void RandomizeSettled(benchmark::State& state) { Randomize(state, true); }
void RandomizeJustChanged(benchmark::State& state) { Randomize(state, false); }

}  // namespace

BENCHMARK(RandomizeSettled)->Arg(2)->Arg(1000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RandomizeJustChanged)->Arg(2)->Arg(1000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
