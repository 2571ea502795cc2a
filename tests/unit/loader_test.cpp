#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "kernel/instance.h"
#include "kernel/loader.h"
#include "kernel/runtime_dir.h"
#include "temp_home.h"
#include "win16.h"

namespace {

struct OptionsCase {
    std::vector<std::string> arguments;
    bool valid;
    int show;
    bool headless;
    const char* command_line;
};

const OptionsCase kOptions[] = {
    /* 0 */ {{}, true, SW_SHOWNORMAL, false, ""},
    /* 1 */ {{"--show=minimized"}, true, SW_SHOWMINIMIZED, false, ""},
    /* 2 */ {{"--show=maximized", "--headless"}, true, SW_SHOWMAXIMIZED, true, ""},
    /* 3 */ {{"--show=minnoactive"}, true, SW_SHOWMINNOACTIVE, false, ""},
    /* 4 */ {{"--show=7"}, true, 7, false, ""},
    /* 5 */ {{"--show=sideways"}, false, 0, false, ""},
    /* 6 */ {{"--verbose"}, false, 0, false, ""},
    /* 7 */ {{"a.bmp", "--headless", "b"}, true, SW_SHOWNORMAL, true, "a.bmp b"},
    /* 8 */ {{"--show="}, false, 0, false, ""},
};

TEST(Loader, OptionsTable)
{
    for (std::size_t row = 0; row < std::size(kOptions); ++row) {
        std::string error;
        const auto options = win16::parse_loader_options(kOptions[row].arguments, &error);
        ASSERT_EQ(options.has_value(), kOptions[row].valid) << "row " << row;
        if (!options) {
            EXPECT_FALSE(error.empty()) << "row " << row;
            continue;
        }
        EXPECT_EQ(options->show_command, kOptions[row].show) << "row " << row;
        EXPECT_EQ(options->headless, kOptions[row].headless) << "row " << row;
        EXPECT_EQ(options->command_line, kOptions[row].command_line) << "row " << row;
    }
}

TEST(Loader, RuntimeDirectoryIsCreatedPrivateAndRefusedWhenNotOurs)
{
    testing_support::TempHome home;
    std::string error;
    const auto dir = win16::runtime_dir(&error);
    ASSERT_TRUE(dir) << error;
    struct stat info {};
    ASSERT_EQ(stat(dir->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    chmod(dir->c_str(), 0755);  // widened by someone: made private again
    ASSERT_TRUE(win16::runtime_dir(&error));
    stat(dir->c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const std::string link_target = (home.home() / "elsewhere").string();
    std::filesystem::create_directories(link_target);
    std::filesystem::remove(*dir);
    std::filesystem::create_directory_symlink(link_target, *dir);
    EXPECT_FALSE(win16::runtime_dir(&error));
    EXPECT_NE(error.find("not a directory of ours"), std::string::npos) << error;
    std::filesystem::remove(*dir);

    if (geteuid() != 0)
        GTEST_SKIP() << "making a directory of another user needs root";
    std::filesystem::create_directory(*dir);
    ASSERT_EQ(chown(dir->c_str(), 65534, 65534), 0);
    EXPECT_FALSE(win16::runtime_dir(&error));
    EXPECT_NE(error.find("another user"), std::string::npos) << error;
}

TEST(Loader, AnotherInstanceIsSeenWhileItHoldsTheLock)
{
    testing_support::TempHome home;
    std::string error;
    const std::string dir = *win16::runtime_dir(&error);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        const bool other = win16::another_instance_runs(dir);
        char answer = other ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'n');
    EXPECT_TRUE(win16::another_instance_runs(dir));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(win16::another_instance_runs(dir));  // the lock went with the process
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
