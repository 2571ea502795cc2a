// A writer of WIN.INI killed with SIGKILL at random points, again and again:
// whatever the moment, the file is one whole version of itself, the one
// before a write or the one after it, never a mix of two or a truncation;
// and the temporary files the killed writers left are gone after a later write.
// The kills are placed by the writer's own pace, not by the clock, so a slow
// or loaded machine spreads them over the phases of a write just as well.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "figures.h"
#include "temp_home.h"
#include "win16.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::report_figure;

using Clock = std::chrono::steady_clock;

constexpr int kKills = 400;
// The most writes a writer finishes before the one it is killed in.
constexpr int kMostWholeWrites = 3;

// Lines before and after the key, long enough that writing the file takes a
// while and that a mix or a cut anywhere shows.
std::string filler(const char* name, int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "; " + std::string(name) + " line " + std::to_string(i) + " of the file as an editor left it\n";
    return text;
}

const std::string kHead = filler("head", 1500) + "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n\n";
const std::string kTail = "\n" + filler("tail", 1500);

// Version n of the key's value: its number at both ends and a length of its
// own, so that no two versions are alike and none is a prefix of another.
std::string value(long n)
{
    const std::string number = std::to_string(n);
    return number + ":" + std::string(static_cast<std::size_t>(n * 37 % 1500), static_cast<char>('a' + n % 26))
        + ":" + number;
}

std::string version(long n) { return kHead + "[Churn]\nvalue=" + value(n) + "\n" + kTail; }

// Which version the text is; nothing for anything else.
std::optional<long> version_of(const std::string& text)
{
    const std::string key = "[Churn]\nvalue=";
    if (text.size() < kHead.size() + key.size() || text.compare(0, kHead.size(), kHead) != 0
        || text.compare(kHead.size(), key.size(), key) != 0)
        return std::nullopt;
    const std::size_t number_at = kHead.size() + key.size();
    const long n = std::strtol(text.c_str() + number_at, nullptr, 10);
    if (n < 0 || text != version(n))
        return std::nullopt;
    return n;
}

// The temporary files of writes beside the profile.
std::vector<fs::path> temporaries(const fs::path& dir)
{
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(".WIN.INI."))
            found.push_back(entry.path());
    return found;
}

// Writes the versions from the first on, one WriteProfileString each, until
// it is killed; a byte down the pipe after each write is done.
[[noreturn]] void write_versions(long first, int done_pipe)
{
    for (long n = first;; ++n) {
        const char done = 'w';
        if (!WriteProfileString("Churn", "value", value(n).c_str()) || write(done_pipe, &done, 1) != 1)
            _exit(1);
    }
}

// Waits for a writer's byte; false when the writer has gone.
bool wait_for_a_write(int done_pipe)
{
    char done = 0;
    ssize_t n = 0;
    while ((n = read(done_pipe, &done, 1)) < 0 && errno == EINTR) {
    }
    return n == 1;
}

// How long one write takes here and now: the slowest of a few.
Clock::duration time_of_a_write()
{
    Clock::duration slowest {};
    for (int i = 0; i < 3; ++i) {
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(WriteProfileString("Churn", "value", value(0).c_str()));
        slowest = std::max(slowest, Clock::now() - start);
    }
    return slowest;
}

TEST(KilledWriter, TheFileIsAlwaysOneWholeVersion)
{
    testing_support::TempHome home;
    home.write_file(".config/tapestro/WIN.INI", version(0));
    // One write's time, kept up to date from the writers' own pace.
    Clock::duration write_time = time_of_a_write();
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> whole_writes(0, kMostWholeWrites);
    std::uniform_real_distribution<double> phase(0.0, 1.0);

    long seen = 0;
    std::set<fs::path> left_behind;
    int torn = 0;
    int went_back = 0;
    int exited_by_itself = 0;
    std::string first_torn;
    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        int done_pipe[2];
        ASSERT_EQ(pipe(done_pipe), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(done_pipe[0]);
            write_versions(seen + 1, done_pipe[1]);
        }
        close(done_pipe[1]);
        // Some whole writes, then a random point of the next one (or of the
        // start, before the first).
        Clock::time_point last_done = Clock::now();
        const int writes = whole_writes(random);
        for (int w = 0; w < writes && wait_for_a_write(done_pipe[0]); ++w) {
            const Clock::time_point now = Clock::now();
            if (w > 0)
                write_time = now - last_done;
            last_done = now;
        }
        std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(write_time * phase(random)));
        kill(writer, SIGKILL);
        close(done_pipe[0]);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        exited_by_itself += !WIFSIGNALED(status);

        const std::string text = read_file(home.profile());
        const std::optional<long> now = version_of(text);
        if (!now) {
            ++torn;
            if (first_torn.empty())
                first_torn = "after kill " + std::to_string(kill_number) + ", " + std::to_string(text.size())
                    + " bytes";
            // Go on from a whole file, so one fault does not hide the next.
            home.write_file(".config/tapestro/WIN.INI", version(seen));
            continue;
        }
        went_back += *now < seen;
        seen = std::max(seen, *now);
        for (const fs::path& temporary : temporaries(home.config_dir()))
            left_behind.insert(temporary);
    }
    const int killed_half_way = static_cast<int>(left_behind.size());

    // Once the leftovers have lain a while, the next write removes them all:
    // none of their writers runs any more.
    for (const fs::path& temporary : temporaries(home.config_dir()))
        fs::last_write_time(temporary, fs::last_write_time(temporary) - std::chrono::minutes(2));
    ASSERT_TRUE(WriteProfileString("Churn", "value", value(seen + 1).c_str()));
    const int left_after_a_write = static_cast<int>(temporaries(home.config_dir()).size());

    report_figure("kills", kKills);
    report_figure("versions_written", seen);
    report_figure("kills_inside_a_write", killed_half_way);
    report_figure("torn_files", torn);
    report_figure("versions_lost", went_back);
    report_figure("temporaries_left_after_the_next_write", left_after_a_write);
    EXPECT_EQ(torn, 0) << first_torn;
    EXPECT_EQ(went_back, 0);
    EXPECT_EQ(left_after_a_write, 0);
    EXPECT_EQ(exited_by_itself, 0);
    // The kills must have hit writes in progress and writes just done alike.
    EXPECT_GT(killed_half_way, kKills / 10);
    EXPECT_GT(seen, kKills / 10);
}

}  // namespace
