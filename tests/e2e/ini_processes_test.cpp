// Two processes writing the same profile at once lose none of each other's
// keys and none of the lines that were there before.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "temp_home.h"
#include "win16.h"

extern char** environ;

namespace {

// Starts ini_writer with the current environment (the TempHome's).
pid_t start_writer(const char* section, const char* prefix, const char* count)
{
    const char* const argv[] = {INI_WRITER_BINARY, section, prefix, count, nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, INI_WRITER_BINARY, nullptr, nullptr, const_cast<char* const*>(argv), environ);
    return error == 0 ? pid : -1;
}

int exit_status(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(IniProcesses, ConcurrentWritersLoseNothing)
{
    testing_support::TempHome home;
    home.write_file(".config/tapestro/WIN.INI", "; keep this comment\n[Desktop]\nwallpaper=C:\\A.BMP\n");

    const pid_t first = start_writer("Race", "first", "300");
    const pid_t second = start_writer("race", "second", "300");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(exit_status(first), 0);
    EXPECT_EQ(exit_status(second), 0);

    std::vector<std::string> lost;
    for (const char* prefix : {"first", "second"}) {
        for (int i = 0; i < 300; ++i) {
            const std::string key = prefix + std::to_string(i);
            char buffer[32];
            GetProfileString("Race", key.c_str(), "", buffer, sizeof buffer);
            if (key != buffer)
                lost.push_back(key);
        }
    }
    EXPECT_EQ(lost, std::vector<std::string>());
    // The old lines stay in front, and both writers used one section.
    const std::string text = testing_support::read_file(home.profile());
    EXPECT_EQ(text.rfind("; keep this comment\n[Desktop]\nwallpaper=C:\\A.BMP\n\n[", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), 2);
}

}  // namespace
