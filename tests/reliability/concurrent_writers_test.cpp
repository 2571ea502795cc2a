// Eight processes writing keys of their own to one WIN.INI at the same time,
// a thousand each: at the end every key is there once, with its value, and
// the lines that were there before are as they were.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "figures.h"
#include "kernel/ini_file.h"
#include "temp_home.h"

extern char** environ;

namespace {

using testing_support::read_file;
using testing_support::report_figure;

constexpr int kWriters = 8;
constexpr int kKeysEach = 1000;
constexpr const char* kBefore = "; written by hand\n[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n\n[Race]\n";
// The writers name the one section in ways that differ only in case.
constexpr const char* kSectionSpellings[] = {"Race", "race", "RACE", "rAcE"};

pid_t start_writer(const std::string& section, const std::string& prefix)
{
    const std::string count = std::to_string(kKeysEach);
    const char* const argv[] = {INI_WRITER_BINARY, section.c_str(), prefix.c_str(), count.c_str(), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, INI_WRITER_BINARY, nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0
        ? pid
        : -1;
}

TEST(ConcurrentWriters, EightProcessesLoseNoKey)
{
    // Eight thousand synced writes: in memory, where a sync costs nothing,
    // as what is proved here is the locking between the writers.
    testing_support::TempHome home(testing_support::TempHome::Storage::memory);
    home.write_file(".config/tapestro/WIN.INI", kBefore);

    std::vector<pid_t> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.push_back(start_writer(kSectionSpellings[i % 4], "w" + std::to_string(i) + "_"));
    int failed_writers = 0;
    for (pid_t pid : writers) {
        int status = 0;
        failed_writers += pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }

    const win16::IniFile profile(home.profile().string());
    std::map<std::string, std::string> found;
    int duplicates = 0;
    for (const auto& [key, value] : profile.read_section("race"))
        duplicates += !found.emplace(key, value).second;
    int lost = 0;
    for (int i = 0; i < kWriters; ++i) {
        for (int k = 0; k < kKeysEach; ++k) {
            const std::string key = "w" + std::to_string(i) + "_" + std::to_string(k);
            const auto it = found.find(key);
            lost += it == found.end() || it->second != key;
        }
    }

    report_figure("writers", kWriters);
    report_figure("keys_written", static_cast<long long>(kWriters) * kKeysEach);
    report_figure("keys_found", static_cast<long long>(found.size()));
    report_figure("keys_lost", lost);
    EXPECT_EQ(failed_writers, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(duplicates, 0);
    EXPECT_EQ(found.size(), static_cast<std::size_t>(kWriters) * kKeysEach);
    const std::string text = read_file(home.profile());
    EXPECT_EQ(text.rfind(kBefore, 0), 0u) << text.substr(0, 200);
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), 2);
}

}  // namespace
