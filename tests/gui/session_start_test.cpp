// The desktop when a session starts: a quiet start (--show=minimized, as at
// login) on a fresh display shows the wallpaper that WIN.INI records, tiled
// or centred; a recorded file that is missing or broken leaves the root as it
// was; and a start that finds its own pixmap with that picture still on the
// root paints nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include "bmp_fixture.h"
#include "process.h"
#include "screen.h"
#include "temp_home.h"
#include "xvfb_server.h"

namespace {

using namespace testing_support;

constexpr int screen_width = 320;
constexpr int screen_height = 240;

class SessionStart : public ::testing::Test {
protected:
    // Starts the program quietly and waits until its icon shows.
    void start()
    {
        program.emplace(std::vector<std::string> {TAPESTRO_BINARY, "--show=minimized"});
        ASSERT_TRUE(screen.wait_for_window("Tapestro")) << program->output();
    }
    void stop()
    {
        program->signal(SIGTERM);
        program->wait();
        program.reset();
    }
    std::uint32_t pixel(int x, int y) { return screen.capture({x, y, 1, 1}).at(0, 0); }

    TempHome home;
    XvfbServer server {screen_width, screen_height};
    Screen screen;
    std::optional<BackgroundProcess> program;
};

struct ShownCase {
    const char* more_profile;
    std::uint32_t corner;  // the centre is the bitmap's colour
};

const ShownCase kShown[] = {
    /* 0 */ {"", 0x008080},  // centred over the desktop colour
    /* 1 */ {"TileWallpaper=1\n", 0xFF0000},
};

TEST_F(SessionStart, AQuietStartShowsTheRecordedWallpaper)
{
    for (std::size_t row = 0; row < std::size(kShown); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        home.two_bitmaps(std::string(kShown[row].more_profile) + "[colors]\nBackground=0 128 128\n");
        const std::string before = read_file(home.profile());
        start();
        EXPECT_TRUE(wait_until([&] { return pixel(screen_width / 2, screen_height / 2) == 0xFF0000u; }));
        EXPECT_EQ(pixel(0, 0), kShown[row].corner);
        stop();
        EXPECT_EQ(read_file(home.profile()), before);  // shown, not changed
        // Another setter's picture, so the next row starts from a root that is not ours.
        home.write_file("other.bmp", solid_bmp(4, 4, 0x00FF00));
        ASSERT_EQ(run_process({"/usr/bin/hsetroot", "-center", (home.home() / "other.bmp").string()}).exit_code, 0);
    }
}

TEST_F(SessionStart, AMissingOrBrokenFileLeavesTheRootAsItWas)
{
    home.write_file("pics/BROKEN.BMP", "BM not really a bitmap");
    for (const char* recorded : {"C:\\PICS\\GONE.BMP", "C:\\PICS\\BROKEN.BMP"}) {
        SCOPED_TRACE(recorded);
        home.write_file(".config/tapestro/WIN.INI", std::string("[Desktop]\nwallpaper=") + recorded + "\n");
        const std::string before = read_file(home.profile());
        const unsigned long root_pixmap = screen.root_pixmap();
        const win16::Image root = screen.capture({0, 0, screen_width, screen_height});
        start();
        stop();
        EXPECT_EQ(screen.root_pixmap(), root_pixmap);
        EXPECT_EQ(screen.capture({0, 0, screen_width, screen_height}).pixels, root.pixels);
        EXPECT_EQ(read_file(home.profile()), before);
    }
}

TEST_F(SessionStart, OurOwnPixmapWithThatPictureIsKept)
{
    home.two_bitmaps();
    start();
    ASSERT_TRUE(wait_until([&] { return screen.root_pixmap() != 0; }));
    const unsigned long ours = screen.root_pixmap();
    stop();

    // The same picture: nothing painted.
    start();
    stop();
    EXPECT_EQ(screen.root_pixmap(), ours);
    EXPECT_TRUE(screen.pixmap_exists(ours));

    // Another picture in the same file, or another way of showing it: painted anew.
    home.write_file("pics/A.BMP", solid_bmp(2, 2, 0x00FF00));
    start();
    EXPECT_TRUE(wait_until([&] { return pixel(screen_width / 2, screen_height / 2) == 0x00FF00u; }));
    const unsigned long repainted = screen.root_pixmap();
    EXPECT_NE(repainted, ours);
    stop();
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\nTileWallpaper=1\n");
    start();
    EXPECT_TRUE(wait_until([&] { return pixel(0, 0) == 0x00FF00u; }));
    EXPECT_NE(screen.root_pixmap(), repainted);
}

}  // namespace
