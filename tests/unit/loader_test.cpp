/*
 * Exercises what happens before the program proper starts: arguments become options, a private
 * runtime directory is made or refused, and a lock in it tells whether another instance runs. The
 * directory tests first build a temporary home, then call runtime_dir, whose result is the
 * directory check_instance needs. They change modes, owners and environment variables between
 * calls, because runtime_dir examines the directory anew each time it is called. Cases that need a
 * second user run just as root and are skipped otherwise.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "kernel/instance.h"
#include "kernel/loader.h"
#include "kernel/runtime_dir.h"
#include "other_user.h"
#include "temp_home.h"
#include "win16.h"

namespace {

using Request = win16::LoaderOptions::Request;

struct OptionsCase {
    std::vector<std::string> arguments;
    // When false, the row's remaining expectations are not compared; the parser must return
    // nothing and fill in the error text.
    bool valid;
    int show;
    bool headless;
    const char* command_line;
    Request request = Request::run;
};

// Words that are no options are joined with single spaces in their order, even with an option
// between them: row 7 gives "a.bmp b". A show command may be a name or a number. Asking for help
// does not end the parsing, so row 9 keeps its --headless and row 11 still fails on the unknown
// option.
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
    /* 9 */ {{"--headless", "--help"}, true, SW_SHOWNORMAL, true, "", Request::help},
    /* 10 */ {{"--version"}, true, SW_SHOWNORMAL, false, "", Request::version},
    /* 11 */ {{"--help", "--bogus"}, false, 0, false, ""},
};

TEST(Loader, OptionsTable)
{
    for (std::size_t row = 0; row < std::size(kOptions); ++row) {
        std::string error;
        const auto options = win16::parse_loader_options(kOptions[row].arguments, &error);
        // Fatal on a mismatch, since the lines below read the options whenever they are present.
        ASSERT_EQ(options.has_value(), kOptions[row].valid) << "row " << row;
        if (!options) {
            EXPECT_FALSE(error.empty()) << "row " << row;
            continue;
        }
        EXPECT_EQ(options->show_command, kOptions[row].show) << "row " << row;
        EXPECT_EQ(options->headless, kOptions[row].headless) << "row " << row;
        EXPECT_EQ(options->command_line, kOptions[row].command_line) << "row " << row;
        EXPECT_EQ(options->request, kOptions[row].request) << "row " << row;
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
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    chmod(dir->c_str(), 0755);  // widened by someone: made private again
    ASSERT_TRUE(win16::runtime_dir(&error));
    stat(dir->c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const std::string link_target = (home.home() / "elsewhere").string();
    std::filesystem::create_directories(link_target);
    // The real directory has to go before a link can take its name; this remove works on an empty
    // directory.
    std::filesystem::remove(*dir);
    std::filesystem::create_directory_symlink(link_target, *dir);
    // The link leads to a directory of the same user and is refused all the same, so being able to
    // reach a fitting directory through the name is not enough.
    EXPECT_FALSE(win16::runtime_dir(&error));
    EXPECT_NE(error.find("not a directory of ours"), std::string::npos) << error;
    std::filesystem::remove(*dir);

    if (geteuid() != 0)
        GTEST_SKIP() << "making a directory of another user needs root";
    std::filesystem::create_directory(*dir);
    // The test runs as root from here on, so an owner with id 65534 is another user.
    ASSERT_EQ(chown(dir->c_str(), 65534, 65534), 0);
    EXPECT_FALSE(win16::runtime_dir(&error));
    EXPECT_NE(error.find("another user"), std::string::npos) << error;
}

TEST(Loader, AnotherInstanceIsSeenWhileItHoldsTheLock)
{
    testing_support::TempHome home;
    std::string error;
    const std::string dir = *win16::runtime_dir(&error);
    // The child reports through this pipe. A failed expectation in the child would not reach the
    // parent's test result, so the child sends a letter and the parent does the checking.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        // Run first in the child, this takes the lock, and the child's process keeps it.
        const bool other = win16::check_instance(dir, &error) == win16::InstanceCheck::another_runs;
        char answer = other ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        // Keeps the process, and the lock with it, alive until the parent kills it. Should the
        // pause ever end, _exit leaves without running the parent's copied destructors and exit
        // handlers.
        pause();
        _exit(0);
    }
    char answer = 0;
    // Blocks until the child has answered, so the parent's own check cannot come before the child
    // holds the lock.
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'n');
    EXPECT_EQ(win16::check_instance(dir, &error), win16::InstanceCheck::another_runs);
    kill(child, SIGKILL);
    // Waiting for the child's end makes sure the process is gone before the lock is tried again.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(win16::check_instance(dir, &error), win16::InstanceCheck::first);  // the lock went with the process
    close(ready[0]);
    close(ready[1]);
}

TEST(Loader, ALooseRuntimeDirectoryLosesWhatOtherUsersPutThere)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "planting files of another user needs root";
    testing_support::TempHome home;
    std::string error;
    const std::string dir = *win16::runtime_dir(&error);
    // The other user must reach it: the test's private parents open up.
    const std::filesystem::path run = std::filesystem::path(dir).parent_path();
    // Passing through a directory needs the execute bit on each parent, which mode 0755 gives to
    // other users.
    chmod(run.parent_path().c_str(), 0755);
    chmod(run.c_str(), 0755);
    chmod(dir.c_str(), 0777);
    // Another user's lock, held by a process of theirs, and an empty
    // directory of theirs.
    const pid_t holder = testing_support::hold_lock_as_another_user(dir + "/instance.lock");
    ASSERT_GT(holder, 0);
    std::filesystem::create_directory(dir + "/theirs");
    ASSERT_EQ(chown((dir + "/theirs").c_str(), 65534, 65534), 0);
    // Written in the home and then moved in, this is a file of the test's own user; it must
    // survive the clearing.
    home.write_file("mine", "");
    std::filesystem::rename(home.home() / "mine", dir + "/mine");

    ASSERT_TRUE(win16::runtime_dir(&error)) << error;
    // The holder is still running at this point, so a lock being held does not keep its file from
    // being removed.
    EXPECT_FALSE(std::filesystem::exists(dir + "/instance.lock"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/theirs"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/mine"));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);

    // A directory of theirs with something in it cannot be cleared safely.
    chmod(dir.c_str(), 0777);
    // The directory was opened up again just above, since the successful call had made it private.
    std::filesystem::create_directory(dir + "/full");
    home.write_file("inside", "");
    std::filesystem::rename(home.home() / "inside", dir + "/full/inside");
    ASSERT_EQ(chown((dir + "/full").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(win16::runtime_dir(&error));
    EXPECT_NE(error.find("of another user, which cannot be removed"), std::string::npos) << error;
}

TEST(Loader, WithoutXdgRuntimeDirTheDirectoryIsUnderTheCacheAndTheSocketPathMustFit)
{
    testing_support::TempHome home;
    unsetenv("XDG_RUNTIME_DIR");
    std::string error;
    const auto dir = win16::runtime_dir(&error);
    ASSERT_TRUE(dir) << error;
    EXPECT_EQ(*dir, (home.home() / ".cache/tapestro/run").string());
    struct stat info {};
    ASSERT_EQ(stat((home.home() / ".cache/tapestro").c_str(), &info), 0);
    // The program's own directory above "run" must be private too, not just the last one.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    unsetenv("XDG_CACHE_HOME");
    // With XDG_CACHE_HOME gone as well, the path falls back to .cache in the home directory.
    EXPECT_EQ(win16::runtime_dir_path(), (home.home() / ".cache/tapestro/run").string());

    // This base alone has 101 characters. A Unix socket address on Linux holds 108 bytes with the
    // final zero, which leaves too little for the rest of the path.
    setenv("XDG_RUNTIME_DIR", ("/" + std::string(100, 'r')).c_str(), 1);
    EXPECT_FALSE(win16::runtime_dir(&error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

}  // namespace
