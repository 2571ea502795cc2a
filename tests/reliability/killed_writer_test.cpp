// A writer of WIN.INI killed with SIGKILL at random points, again and again:
// whatever the moment, the file is one whole version of itself, the one
// before a write or the one after it, never a mix of two or a truncation;
// and the temporary files the killed writers left are gone after a later write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

constexpr int kKills = 400;
// The longest the writer runs before it is killed. A write of the file below
// takes a few milliseconds, so the kills fall all over its phases.
constexpr auto kLongestRun = std::chrono::microseconds(10'000);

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
// it is killed.
[[noreturn]] void write_versions(long first)
{
    for (long n = first;; ++n)
        if (!WriteProfileString("Churn", "value", value(n).c_str()))
            _exit(1);
}

TEST(KilledWriter, TheFileIsAlwaysOneWholeVersion)
{
    testing_support::TempHome home;
    home.write_file(".config/tapestro/WIN.INI", version(0));
    std::mt19937 random(4711);
    std::uniform_int_distribution<long> run_for(0, kLongestRun.count());

    long seen = 0;
    std::set<fs::path> left_behind;
    int torn = 0;
    int went_back = 0;
    int exited_by_itself = 0;
    std::string first_torn;
    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0)
            write_versions(seen + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(run_for(random)));
        kill(writer, SIGKILL);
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
