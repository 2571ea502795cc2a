// Things the resident program relies on, taken away while it runs: the
// picture folder, WIN.INI (deleted, or a directory in its place) and the
// runtime directory. It goes on, and it recovers when they return.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "figures.h"
#include "resident_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using reliability::ResidentTest;
using testing_support::read_file;
using testing_support::report_figure;

constexpr const char* kEdited = "; restored by an editor\n[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n\n[Tapestro]\nAutoChange=On\n";

bool names_b_or_c(const std::string& line)
{
    return line == "wallpaper=C:\\PICS\\B.BMP" || line == "wallpaper=C:\\PICS\\C.BMP";
}

class Vanishing : public ResidentTest {
protected:
    // The names beside the profile other than the profile and its lock.
    std::vector<std::string> strays() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(home.config_dir())) {
            const std::string name = entry.path().filename().string();
            if (name != "WIN.INI" && name != "WIN.INI.lock")
                names.push_back(name);
        }
        return names;
    }

    void expect_reachable_again()
    {
        EXPECT_TRUE(testing_support::wait_until([this] { return fs::exists(socket_path()); }));
        EXPECT_TRUE(randomize());
        EXPECT_TRUE(names_b_or_c(wallpaper_line())) << read_file(home.profile());
        testing_support::BackgroundProcess second({TAPESTRO_BINARY, "--headless"});
        EXPECT_EQ(second.wait().exit_code, 0) << second.output();
        expect_clean_end();
    }

    // Ctrl-C ends the program normally; unchanged settings ask nothing.
    void expect_clean_end()
    {
        program->signal(SIGINT);
        EXPECT_EQ(program->wait().exit_code, 0) << program->output();
    }
};

TEST_F(Vanishing, ThePictureFolderGoesAndComesBack)
{
    start();
    const std::string before = read_file(home.profile());
    fs::remove_all(home.home() / "pics");
    EXPECT_TRUE(randomize());
    EXPECT_TRUE(program->wait_for_output("There are NO bitmaps to choose from in directory C:\\PICS\\"))
        << program->output();
    EXPECT_EQ(read_file(home.profile()), before);

    reliability::write_pictures(home);
    EXPECT_TRUE(randomize());
    EXPECT_TRUE(names_b_or_c(wallpaper_line())) << read_file(home.profile());
    expect_clean_end();
}

TEST_F(Vanishing, TheProfileIsDeletedAndComesBack)
{
    start();
    fs::remove(home.profile());
    // The program knows its wallpaper; the change makes the file anew.
    EXPECT_TRUE(randomize());
    const std::string made = wallpaper_line();
    EXPECT_TRUE(names_b_or_c(made)) << read_file(home.profile());

    home.write_file(".config/tapestro/WIN.INI", kEdited);
    EXPECT_TRUE(randomize());
    // The change goes on from the wallpaper the program made, and the
    // restored file keeps every line but the wallpaper's.
    const std::string now = wallpaper_line();
    EXPECT_NE(now, made);
    std::string expected = kEdited;
    expected.replace(expected.find("wallpaper=C:\\PICS\\A.BMP"), now.size(), now);
    EXPECT_EQ(read_file(home.profile()), expected);
    expect_clean_end();
}

TEST_F(Vanishing, TheProfileBecomesADirectoryAndComesBack)
{
    start();
    fs::remove(home.profile());
    fs::create_directory(home.profile());
    // The first change paints but cannot record. The profile then reads as
    // holding no wallpaper, so the next change looks in the current
    // directory (C:\ without a pictures folder), which has no bitmaps.
    EXPECT_TRUE(randomize());
    EXPECT_TRUE(randomize());
    EXPECT_TRUE(program->wait_for_output("There are NO bitmaps to choose from in directory C:\\\n"))
        << program->output();
    EXPECT_TRUE(fs::is_directory(home.profile()));
    EXPECT_TRUE(fs::is_empty(home.profile()));
    EXPECT_EQ(strays(), std::vector<std::string>());

    // The file returns, and the program hears of it as programs that change
    // WIN.INI tell the others.
    fs::remove(home.profile());
    home.write_file(".config/tapestro/WIN.INI", kEdited);
    EXPECT_EQ(wmsg({"post", "Tapestro", "WM_WININICHANGE"}).exit_code, 0);
    EXPECT_TRUE(randomize());
    EXPECT_TRUE(names_b_or_c(wallpaper_line())) << read_file(home.profile());
    expect_clean_end();
}

TEST_F(Vanishing, TheRuntimeDirectoryGoes)
{
    start();
    fs::remove_all(runtime_dir());
    // Nothing can reach it now, but it runs on and ends normally.
    const testing_support::ProcessResult unreachable = wmsg({"send", "Tapestro", "WM_NULL"});
    EXPECT_EQ(unreachable.exit_code, 1) << unreachable.output;
    EXPECT_TRUE(running());
    // Neither looking for it nor waiting for the directory makes it again.
    EXPECT_FALSE(fs::exists(runtime_dir()));
    expect_clean_end();
}

// Once what was taken is back the program listens again under its name and
// holds its instance lock again, so a second start hands over and ends.
TEST_F(Vanishing, TheRuntimeDirectoryComesBack)
{
    start();
    fs::remove_all(runtime_dir());
    fs::create_directory(runtime_dir());
    fs::permissions(runtime_dir(), fs::perms::owner_all);
    expect_reachable_again();
}

TEST_F(Vanishing, ItsSocketAndLockAreRemoved)
{
    start();
    fs::remove(socket_path());
    fs::remove(runtime_dir() / "instance.lock");
    expect_reachable_again();
}

}  // namespace
