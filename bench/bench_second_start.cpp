// A second start: from starting the second copy to the first copy's new
// wallpaper recorded in WIN.INI, against a plain process start of /bin/true
// in the same run. The counter "ratio" is the median of the one over the
// median of the other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <vector>

#include "resident_process.h"

namespace {

using clock_type = std::chrono::steady_clock;

std::string read_all(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void SecondStart(benchmark::State& state)
{
    bench::BenchHome home;
    const pid_t first = bench::start_resident(home);
    std::vector<double> second_times, true_times;
    for (auto _ : state) {
        const auto t0 = clock_type::now();
        bench::wait_for(bench::spawn({"/bin/true"}));
        const auto t1 = clock_type::now();
        const std::string before = read_all(home.profile());
        bench::wait_for(bench::spawn({TAPESTRO_BINARY, "--headless"}));
        while (read_all(home.profile()) == before) {
        }
        const auto t2 = clock_type::now();
        true_times.push_back(std::chrono::duration<double>(t1 - t0).count());
        second_times.push_back(std::chrono::duration<double>(t2 - t1).count());
        state.SetIterationTime(second_times.back());
    }
    state.counters["ratio"] = median(second_times) / median(true_times);
    state.counters["true_us"] = median(true_times) * 1e6;
    kill(first, SIGTERM);
    bench::wait_for(first);
}

}  // namespace

BENCHMARK(SecondStart)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
