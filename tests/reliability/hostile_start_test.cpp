// The program started into what another program or user left behind: a
// planted instance lock, a runtime directory that was open to others, no
// XDG_RUNTIME_DIR, a 3 GB WIN.INI, a byte-order mark, a wallpaper path too
// long for the DOS buffers. Each either works or is a clear error; none
// leaves two copies resident, aborts, or changes to another folder's bitmap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bmp_fixture.h"
#include "figures.h"
#include "other_user.h"
#include "resident_fixture.h"
#include "resource_use.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BackgroundProcess;
using testing_support::read_file;
using testing_support::run_process;
using testing_support::wait_until;

class HostileStart : public reliability::ResidentTest {
protected:
    testing_support::ProcessResult run_second_copy() const { return run_process({TAPESTRO_BINARY, "--headless"}); }
};

TEST_F(HostileStart, APlantedLockIsAClearErrorNotASecondCopy)
{
    fs::create_directories(runtime_dir());
    fs::permissions(runtime_dir(), fs::perms::owner_all);
    home.write_file("elsewhere", "");
    fs::create_symlink(home.home() / "elsewhere", runtime_dir() / "instance.lock");
    const auto result = run_process({TAPESTRO_BINARY, "--headless", "--show=minimized"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.output.find("Tapestro cannot tell whether it runs already"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("symbolic link"), std::string::npos) << result.output;
}

TEST_F(HostileStart, AnotherUsersLockInAnOpenDirectoryIsClearedAndOneCopyRuns)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a second user's files and processes need root";
    // The other user must reach the directory: the test's private parents open up.
    fs::create_directories(runtime_dir());
    for (const fs::path& dir : {runtime_dir().parent_path().parent_path(), runtime_dir().parent_path()})
        chmod(dir.c_str(), 0755);
    chmod(runtime_dir().c_str(), 0777);
    const pid_t holder = testing_support::hold_lock_as_another_user(runtime_dir() / "instance.lock");
    ASSERT_GT(holder, 0);

    start();
    struct stat lock {};
    ASSERT_EQ(stat((runtime_dir() / "instance.lock").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_uid, getuid());
    EXPECT_EQ(fs::status(runtime_dir()).permissions() & fs::perms::all, fs::perms::owner_all);
    // A second copy sees the first and ends at once, asking it for a change.
    EXPECT_EQ(run_second_copy().exit_code, 0);
    EXPECT_TRUE(running());
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}

TEST_F(HostileStart, WithoutXdgRuntimeDirItRunsFromTheCacheEvenWhenTmpIsTaken)
{
    unsetenv("XDG_RUNTIME_DIR");
    const fs::path tmp = "/tmp/tapestro-" + std::to_string(getuid());
    bool planted = false;
    if (geteuid() == 0 && !fs::exists(tmp)) {
        fs::create_directory(tmp);
        planted = chown(tmp.c_str(), 65534, 65534) == 0;
    }
    const fs::path run = home.home() / ".cache/tapestro/run";
    BackgroundProcess resident({TAPESTRO_BINARY, "--headless", "--show=minimized"});
    const fs::path socket = run / (std::to_string(resident.pid()) + ".win");
    EXPECT_TRUE(wait_until([&] { return fs::exists(socket); })) << resident.output();
    EXPECT_EQ(run_second_copy().exit_code, 0);
    // The second copy's request is heard.
    EXPECT_TRUE(wait_until([this] { return wallpaper_line() != "wallpaper=C:\\PICS\\A.BMP"; }));
    resident.signal(SIGTERM);
    resident.wait();
    if (planted)
        fs::remove(tmp);
}

TEST_F(HostileStart, AThreeGigabyteWinIniReadsAsEmptyAndRefusesToSave)
{
    const fs::path profile = home.profile();
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n[Tapestro]\nAutoChange=Off\n");
    const auto size = 3ull << 30;
    ASSERT_EQ(truncate(profile.c_str(), static_cast<off_t>(size)), 0);
    start();
    EXPECT_EQ(wmsg({"send", "Tapestro", "WM_SYSCOMMAND", "54"}).exit_code, 0);  // Save Setup
    EXPECT_TRUE(program->wait_for_output("Cannot save the settings in WIN.INI!")) << program->output();
    EXPECT_TRUE(running());
    EXPECT_EQ(fs::file_size(profile), size);
    testing_support::report_figure("profile_bytes", static_cast<long long>(size));
    testing_support::report_figure("private_dirty_kib", testing_support::private_dirty_kib(program->pid()));
}

TEST_F(HostileStart, AByteOrderMarkBeforeDesktopKeepsTheWallpaperAndTheMark)
{
    home.write_file(".config/tapestro/WIN.INI", "\xEF\xBB\xBF[Desktop]\r\nwallpaper=C:\\PICS\\A.BMP\r\n");
    start();
    ASSERT_TRUE(randomize());
    const std::string text = read_file(home.profile());
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF[Desktop]\r\nwallpaper=C:\\PICS\\")) << text;
    EXPECT_EQ(text.find("A.BMP"), std::string::npos) << text;
    EXPECT_EQ(text.find("[Desktop]", 4), std::string::npos) << text;
}

TEST_F(HostileStart, AWallpaperPathTooLongForItsBuffersChangesToNoOtherFolder)
{
    // 67 characters of directory; cut at 65 they would name C:\...\BCDEF,
    // which holds two bitmaps.
    std::string host = "pics/";
    std::string dos = "C:\\PICS\\";
    for (int i = 0; i < 6; ++i) {
        host += "AAAAAAAA/";
        dos += "AAAAAAAA\\";
    }
    home.write_file(host + "BCDEF/ONE.BMP", testing_support::solid_bmp(1, 1, 0));
    home.write_file(host + "BCDEF/TWO.BMP", testing_support::solid_bmp(1, 1, 0));
    const std::string wallpaper = dos + "BCDEFG\\X.BMP";
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=" + wallpaper + "\n");
    start();
    ASSERT_TRUE(randomize());
    EXPECT_TRUE(program->wait_for_output("There are NO bitmaps")) << program->output();
    EXPECT_EQ(wallpaper_line(), "wallpaper=" + wallpaper);
}

}  // namespace
