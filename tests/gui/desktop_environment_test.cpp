// The wallpaper handed to the real desktops of desktop environments, each on
// a virtual display and a session bus of the test's own: the desktop's own
// settings hold the new picture and its window shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bmp_fixture.h"
#include "process.h"
#include "scoped_environment.h"
#include "screen.h"
#include "session_bus.h"
#include "temp_home.h"
#include "xvfb_server.h"

namespace {

using namespace testing_support;

constexpr int screen_width = 400;
constexpr int screen_height = 300;
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t blue = 0x0000FF;
constexpr std::uint32_t root_yellow = 0xFFFF00;

// A picture of 64 x 48 pixels, so a centred one leaves the corners alone.
class OnADesktopEnvironment : public ::testing::Test {
protected:
    OnADesktopEnvironment()
    {
        home.write_file("pics/A.BMP", solid_bmp(64, 48, red));
        home.write_file("pics/B.BMP", solid_bmp(64, 48, blue));
        write_profile("A.BMP", "");
        // The desktops' helpers the test does not need: no virtual file
        // systems, no accessibility bus.
        environment.set("GIO_USE_VFS", "local");
        environment.set("NO_AT_BRIDGE", "1");
    }

    void write_profile(const std::string& wallpaper, const std::string& more)
    {
        // The root window's colour, yellow, is not the desktops' own.
        home.write_file(".config/tapestro/WIN.INI",
                        "[colors]\nBackground=255 255 0\n[Desktop]\nwallpaper=C:\\PICS\\" + wallpaper + "\n" + more);
    }
    std::string wallpaper() const
    {
        const std::string profile = read_file(home.profile());
        const std::size_t at = profile.find("wallpaper=");
        return at == std::string::npos ? "" : profile.substr(at + 10, profile.find('\n', at) - at - 10);
    }
    std::string host_path(const char* name) const { return (home.home() / "pics" / name).string(); }

    // The program as a user starts it, quietly, with its icon on the desktop;
    // ready once other programs can reach its window.
    void start_program()
    {
        program.emplace(std::vector<std::string> {TAPESTRO_BINARY, "--show=minimized"});
        const auto socket = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "tapestro" /
                            (std::to_string(program->pid()) + ".win");
        ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(socket); })) << program->output();
    }
    // Asks the running program for a change, as a second start does, and
    // waits until the profile records it.
    void randomize()
    {
        const std::string before = wallpaper();
        ASSERT_EQ(run_process({WMSG_BINARY, "post", "Tapestro", "1025"}).exit_code, 0);
        ASSERT_TRUE(wait_until([&] { return wallpaper() != before; })) << program->output();
    }
    // Waits until the desktop's window of this WM_CLASS class is mapped.
    void wait_for_desktop_window(const std::string& window_class)
    {
        ASSERT_TRUE(wait_until([&] { return xdotool("search --onlyvisible --class " + window_class); }, 20s))
            << desktop->output();
    }
    std::uint32_t pixel(int x, int y) { return screen.capture({x, y, 1, 1}).at(0, 0); }
    bool shows(int x, int y, std::uint32_t colour)
    {
        return wait_until([&] { return pixel(x, y) == colour; });
    }
    // Keeps what the screen shows when GUI_SHOTS_DIR names a directory for it.
    void screenshot(const std::string& name) const
    {
        if (const char* directory = std::getenv("GUI_SHOTS_DIR"))
            server.screenshot(std::filesystem::path(directory) / (name + ".png"));
    }

    TempHome home;
    ScopedEnvironment environment;
    XvfbServer server {screen_width, screen_height};
    SessionBus bus;
    Screen screen;
    std::optional<BackgroundProcess> window_manager;
    std::optional<BackgroundProcess> desktop;
    std::optional<BackgroundProcess> program;
};

class OnXfce : public OnADesktopEnvironment {
protected:
    // xfdesktop draws only under a window manager; it is found by its
    // desktop window, without XDG_CURRENT_DESKTOP.
    void start_xfdesktop()
    {
        window_manager.emplace(std::vector<std::string> {"/usr/bin/openbox"});
        desktop.emplace(std::vector<std::string> {"/usr/bin/xfdesktop"});
        ASSERT_TRUE(wait_until([&] { return xfconf_list().find("last-image") != std::string::npos; }, 20s))
            << desktop->output();
        ASSERT_NO_FATAL_FAILURE(wait_for_desktop_window("Xfdesktop"));
    }
    std::string xfconf_list()
    {
        return run_process({"/usr/bin/xfconf-query", "-c", "xfce4-desktop", "-l"}).output;
    }
    std::string xfconf(const std::string& property)
    {
        std::string value = run_process({"/usr/bin/xfconf-query", "-c", "xfce4-desktop", "-p", property}).output;
        while (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }
    // Every backdrop's property of this name.
    std::vector<std::string> backdrops(const std::string& name)
    {
        std::vector<std::string> values;
        const std::string list = xfconf_list();
        for (std::size_t start = 0, end; (end = list.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string property = list.substr(start, end - start);
            if (property.ends_with("/" + name))
                values.push_back(xfconf(property));
        }
        return values;
    }
};

TEST_F(OnXfce, XfdesktopShowsTheNewBitmapCentredThenTiled)
{
    ASSERT_NO_FATAL_FAILURE(start_xfdesktop());
    ASSERT_NO_FATAL_FAILURE(start_program());
    randomize();
    EXPECT_EQ(wallpaper(), "C:\\PICS\\B.BMP");
    // xfdesktop's window shows it, over its own backdrop colour, not the root's.
    EXPECT_TRUE(shows(screen_width / 2, screen_height / 2, blue));
    EXPECT_NE(pixel(10, 10), blue);
    EXPECT_NE(pixel(10, 10), root_yellow);
    screenshot("xfce-centred");
    const std::vector<std::string> images = backdrops("last-image");
    ASSERT_FALSE(images.empty());
    for (const std::string& image : images)
        EXPECT_EQ(image, host_path("B.BMP"));
    for (const std::string& style : backdrops("image-style"))
        EXPECT_EQ(style, "1");

    write_profile("B.BMP", "TileWallpaper=1\n");
    randomize();
    EXPECT_EQ(wallpaper(), "C:\\PICS\\A.BMP");
    EXPECT_TRUE(shows(10, 10, red));
    EXPECT_TRUE(shows(screen_width / 2, screen_height / 2, red));
    screenshot("xfce-tiled");
    for (const std::string& style : backdrops("image-style"))
        EXPECT_EQ(style, "2");
}

}  // namespace

namespace {

// MATE's desktop is drawn by caja, found by its desktop window.
TEST_F(OnADesktopEnvironment, CajaShowsTheNewBitmap)
{
    desktop.emplace(std::vector<std::string> {"/usr/bin/caja", "--force-desktop", "--no-default-window"});
    ASSERT_NO_FATAL_FAILURE(wait_for_desktop_window("Caja"));
    ASSERT_NO_FATAL_FAILURE(start_program());
    randomize();
    EXPECT_TRUE(shows(screen_width / 2, screen_height / 2, blue));
    EXPECT_NE(pixel(10, 10), blue);
    EXPECT_NE(pixel(10, 10), root_yellow);
    screenshot("mate-centred");
}

// A desktop that starts while the program runs is found at the next change,
// though the program looked for one while it idled after the last.
TEST_F(OnADesktopEnvironment, CajaStartedAfterTheProgramShowsTheNextBitmap)
{
    ASSERT_NO_FATAL_FAILURE(start_program());
    randomize();
    EXPECT_TRUE(shows(screen_width / 2, screen_height / 2, blue));
    EXPECT_EQ(pixel(10, 10), root_yellow);
    desktop.emplace(std::vector<std::string> {"/usr/bin/caja", "--force-desktop", "--no-default-window"});
    ASSERT_NO_FATAL_FAILURE(wait_for_desktop_window("Caja"));
    randomize();
    EXPECT_TRUE(shows(screen_width / 2, screen_height / 2, red));
    EXPECT_NE(pixel(10, 10), red);
    EXPECT_NE(pixel(10, 10), root_yellow);
    screenshot("mate-started-later");
}

// LXDE's is drawn by pcmanfm, told through a second copy of its own.
TEST_F(OnADesktopEnvironment, PcmanfmShowsTheNewBitmap)
{
    environment.set("XDG_CURRENT_DESKTOP", "LXDE");
    desktop.emplace(std::vector<std::string> {"/usr/bin/pcmanfm", "--desktop"});
    ASSERT_NO_FATAL_FAILURE(wait_for_desktop_window("Pcmanfm"));
    ASSERT_NO_FATAL_FAILURE(start_program());
    randomize();
    EXPECT_TRUE(shows(screen_width / 2, screen_height / 2, blue));
    EXPECT_NE(pixel(10, 10), blue);
    EXPECT_NE(pixel(10, 10), root_yellow);
    screenshot("lxde-centred");
}

}  // namespace
