// A WIN.INI that cannot be written while the program runs: writes that fail
// half-way, a full file system, a read-only one. The wallpaper still changes
// on every tick, the file keeps its old bytes, nothing is left beside it, and
// the first tick after the fault records the wallpaper again.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bmp_fixture.h"
#include "figures.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::report_figure;

constexpr int kFaultyTicks = 20;
constexpr const char* kProfile =
    "; kept by hand\r\n[Desktop]\r\nwallpaper=C:\\PICS\\A.BMP\r\nTileWallpaper=0\r\n\r\n"
    "[Tapestro]\r\nAutoChange=On\r\nAutoInterval=1\r\n";

class UnwritableProfile : public testing_support::ProgramTest {
protected:
    ~UnwritableProfile() override
    {
        lift_file_size_limit();
        if (m_mounted)
            umount2(home.config_dir().c_str(), MNT_DETACH);
    }

    void write_pictures()
    {
        home.write_file("pics/A.BMP", testing_support::solid_bmp(1, 1, 0xFF0000));
        home.write_file("pics/B.BMP", testing_support::solid_bmp(1, 1, 0x00FF00));
        home.write_file("pics/C.BMP", testing_support::solid_bmp(1, 1, 0x0000FF));
    }

    // A small tmpfs of our own over the profile's directory, in a mount
    // namespace of this process alone; false, with the reason, when the
    // system does not let us.
    bool mount_small_file_system(std::string* reason)
    {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            *reason = std::string("no private mount namespace: ") + std::strerror(errno);
            return false;
        }
        fs::create_directories(home.config_dir());
        if (mount("tmpfs", home.config_dir().c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
            *reason = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return false;
        }
        m_mounted = true;
        return true;
    }

    // Lets no file of this process grow past half the profile, so a write of
    // it stops part of the way with EFBIG, as on a full disk.
    void limit_file_size()
    {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &m_file_size), 0);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit half = m_file_size;
        half.rlim_cur = std::strlen(kProfile) / 2;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &half), 0) << std::strerror(errno);
        m_file_size_limited = true;
    }

    void lift_file_size_limit()
    {
        if (!m_file_size_limited)
            return;
        setrlimit(RLIMIT_FSIZE, &m_file_size);
        std::signal(SIGXFSZ, SIG_DFL);
        m_file_size_limited = false;
    }

    bool remount(unsigned long flags)
    {
        return mount(nullptr, home.config_dir().c_str(), nullptr, MS_REMOUNT | flags, "size=64k") == 0;
    }

    // Lets one minute pass: the timer's tick changes the wallpaper.
    void tick()
    {
        clock.advance(CHANGE_TIMER_PERIOD);
        pump();
    }

    // The names beside the profile other than its lock and the given ones.
    std::vector<std::string> strays(const std::vector<std::string>& expected = {}) const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(home.config_dir())) {
            const std::string name = entry.path().filename().string();
            if (name != "WIN.INI" && name != "WIN.INI.lock"
                && std::find(expected.begin(), expected.end(), name) == expected.end())
                names.push_back(name);
        }
        return names;
    }

    // Runs the faulty ticks between break_it and mend_it, then one more.
    void run_through_the_fault(const std::function<void()>& break_it, const std::function<void()>& mend_it,
                               const std::vector<std::string>& own_files = {})
    {
        create_main_window();
        ASSERT_NE(theApp->timerId, 0);
        break_it();
        int unchanged_ticks = 0;
        int profile_touched = 0;
        for (int i = 0; i < kFaultyTicks; ++i) {
            const int before = front_end.wallpaper_changes();
            tick();
            unchanged_ticks += front_end.wallpaper_changes() != before + 1;
            profile_touched += profile() != kProfile;
        }
        const std::vector<std::string> left_behind = strays(own_files);
        EXPECT_EQ(unchanged_ticks, 0);
        EXPECT_EQ(profile_touched, 0) << profile();
        EXPECT_EQ(left_behind, std::vector<std::string>());
        EXPECT_TRUE(IsWindow(main_window));
        EXPECT_NE(theApp->timerId, 0);
        EXPECT_TRUE(front_end.shown_boxes().empty());

        mend_it();
        tick();
        const std::string now = wallpaper();
        EXPECT_TRUE(now == "C:\\PICS\\B.BMP" || now == "C:\\PICS\\C.BMP") << now;
        std::string expected = kProfile;
        expected.replace(expected.find("A.BMP"), 5, now.substr(now.size() - 5));
        EXPECT_EQ(profile(), expected);

        report_figure("ticks_with_the_fault", kFaultyTicks);
        report_figure("ticks_without_a_change", unchanged_ticks);
        report_figure("ticks_that_touched_the_profile", profile_touched);
        report_figure("files_left_behind", static_cast<long long>(left_behind.size()));
    }

    bool m_mounted = false;
    rlimit m_file_size {};
    bool m_file_size_limited = false;
};

TEST_F(UnwritableProfile, WritesThatFailHalfWay)
{
    write_pictures();
    home.write_file(".config/tapestro/WIN.INI", kProfile);
    run_through_the_fault([this] { limit_file_size(); }, [this] { lift_file_size_limit(); });

    // Saved settings that cannot be written are not taken for saved.
    theApp->autoInterval = 5 * 60000;
    const std::string before = profile();
    limit_file_size();
    SendMessage(main_window, WM_SYSCOMMAND, IDM_SAVESETUP, 0);
    lift_file_size_limit();
    EXPECT_EQ(profile(), before);
    ASSERT_EQ(front_end.shown_boxes().size(), 1u);
    EXPECT_EQ(front_end.shown_boxes()[0].text, "Cannot save the settings in WIN.INI!");
}

TEST_F(UnwritableProfile, AFullFileSystem)
{
    std::string reason;
    if (!mount_small_file_system(&reason))
        GTEST_SKIP() << reason;
    write_pictures();
    home.write_file(".config/tapestro/WIN.INI", kProfile);
    const fs::path filler = home.config_dir() / "filler";
    run_through_the_fault(
        [&] {
            // Fill every block there is; the profile's own stay as they are.
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'f');
            while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
            }
        },
        [&] { fs::remove(filler); }, {"filler"});
}

TEST_F(UnwritableProfile, AReadOnlyFileSystem)
{
    // Read-only files do not stop root; a read-only mount does.
    std::string reason;
    if (!mount_small_file_system(&reason))
        GTEST_SKIP() << reason;
    write_pictures();
    home.write_file(".config/tapestro/WIN.INI", kProfile);
    run_through_the_fault([&] { ASSERT_TRUE(remount(MS_RDONLY)) << std::strerror(errno); },
                          [&] { ASSERT_TRUE(remount(0)) << std::strerror(errno); });
}

}  // namespace
