// The wallpaper handed to desktop environments by the headless program, as
// on a Wayland session: GSettings desktops through a real dconf on a session
// bus of the test's own, read back with gsettings; KDE Plasma and sway
// through stand-ins that speak their protocols.
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bmp_fixture.h"
#include "process.h"
#include "scoped_environment.h"
#include "session_bus.h"
#include "temp_home.h"

namespace {

using namespace testing_support;

class HandedToTheDesktop : public ::testing::Test {
protected:
    HandedToTheDesktop()
    {
        home.two_bitmaps();
        environment.set("GIO_USE_VFS", "local");
    }

    // A normal start changes the wallpaper at once; the program is ended
    // once the profile has it, or after a while when that is not expected.
    ProcessResult start_and_change(std::chrono::milliseconds a_while = patience)
    {
        BackgroundProcess tapestro({TAPESTRO_BINARY, "--headless"});
        wait_until([&] { return read_file(home.profile()).find("B.BMP") != std::string::npos; }, a_while);
        tapestro.signal(SIGINT);
        return tapestro.wait();
    }
    std::string gsettings(const std::string& schema, const std::string& key)
    {
        std::string value = run_process({"/usr/bin/gsettings", "get", schema, key}).output;
        while (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    }
    std::string uri_of(const char* name) const { return "'file://" + (home.home() / "pics" / name).string() + "'"; }

    TempHome home;
    ScopedEnvironment environment;
    SessionBus bus;
};

TEST_F(HandedToTheDesktop, GnomeAndCinnamonReadTheNewPictureFromGSettings)
{
    struct Case {
        const char* current_desktop;
        const char* name;
        const char* schema;
        std::vector<const char*> picture_keys;
    };
    const Case cases[] = {
        /* 0 */ {"ubuntu:GNOME", "GNOME", "org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"}},
        /* 1 */ {"X-Cinnamon", "Cinnamon", "org.cinnamon.desktop.background", {"picture-uri"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current_desktop);
        home.two_bitmaps();
        environment.set("XDG_CURRENT_DESKTOP", c.current_desktop);
        const ProcessResult result = start_and_change();
        EXPECT_EQ(result.exit_code, 0) << result.output;
        EXPECT_NE(result.output.find(std::string("handed to ") + c.name + "."), std::string::npos) << result.output;
        EXPECT_NE(read_file(home.profile()).find("B.BMP"), std::string::npos) << result.output;
        for (const char* key : c.picture_keys)
            EXPECT_EQ(gsettings(c.schema, key), uri_of("B.BMP")) << key;
        EXPECT_EQ(gsettings(c.schema, "picture-options"), "'centered'");
    }
}

TEST_F(HandedToTheDesktop, MateTakesAPathAndTilingAsWallpaper)
{
    home.two_bitmaps("TileWallpaper=1\n");
    environment.set("XDG_CURRENT_DESKTOP", "MATE");
    const ProcessResult result = start_and_change();
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(gsettings("org.mate.background", "picture-filename"), "'" + (home.home() / "pics/B.BMP").string() + "'");
    EXPECT_EQ(gsettings("org.mate.background", "picture-options"), "'wallpaper'");
}

TEST_F(HandedToTheDesktop, WithoutItsSchemaNothingIsHandedOverAndNothingAborts)
{
    // No schemas anywhere: XDG_DATA_DIRS names an empty directory.
    environment.set("XDG_DATA_DIRS", (home.home() / "empty").string());
    environment.set("XDG_CURRENT_DESKTOP", "GNOME");
    const ProcessResult result = start_and_change();
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(result.output.find("GLib"), std::string::npos) << result.output;
    EXPECT_NE(read_file(home.profile()).find("B.BMP"), std::string::npos) << result.output;
    // Nothing was written to dconf.
    EXPECT_FALSE(std::filesystem::exists(home.home() / ".config" / "dconf" / "user"));
}

}  // namespace

// KDE Plasma and sway do not run here: stand-ins of the test's own speak
// their protocols and print what they were asked.
class HandedToAPeer : public HandedToTheDesktop {
protected:
    std::string host_path(const char* name) const { return (home.home() / "pics" / name).string(); }
    void start_peer(std::vector<std::string> argv)
    {
        peer.emplace(std::move(argv));
        ASSERT_TRUE(peer->wait_for_output("ready\n")) << peer->output();
    }
    std::optional<BackgroundProcess> peer;
};

TEST_F(HandedToAPeer, PlasmaRunsAScriptWithThePictureAsAStringLiteral)
{
    environment.set("XDG_CURRENT_DESKTOP", "KDE");
    ASSERT_NO_FATAL_FAILURE(start_peer({PLASMA_PEER_BINARY}));
    const ProcessResult result = start_and_change();
    EXPECT_NE(read_file(home.profile()).find("B.BMP"), std::string::npos) << result.output;
    const std::string asked = peer->output();
    EXPECT_NE(asked.find("var image = \"file://" + host_path("B.BMP") + "\";"), std::string::npos) << asked;
    EXPECT_NE(asked.find("desktop.wallpaperPlugin = \"org.kde.image\";"), std::string::npos) << asked;
    EXPECT_NE(asked.find("desktop.writeConfig(\"FillMode\", 6);"), std::string::npos) << asked;
}

TEST_F(HandedToAPeer, APlasmaThatDoesNotAnswerFailsTheChangeWhileMessagesGoOn)
{
    environment.set("XDG_CURRENT_DESKTOP", "KDE");
    ASSERT_NO_FATAL_FAILURE(start_peer({PLASMA_PEER_BINARY, "--silent"}));
    BackgroundProcess tapestro({TAPESTRO_BINARY, "--headless"});
    ASSERT_TRUE(peer->wait_for_output("call 1\n")) << tapestro.output();
    // Past the hand-over's two seconds: shown nowhere, so not recorded.
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n");

    // While the next one waits, Ctrl-C closes the program at once: the pump
    // goes on handling messages and the wait gives up with it.
    ASSERT_EQ(run_process({WMSG_BINARY, "post", "Tapestro", "1025"}).exit_code, 0);
    ASSERT_TRUE(peer->wait_for_output("call 2\n")) << tapestro.output();
    const auto interrupted = std::chrono::steady_clock::now();
    tapestro.signal(SIGINT);
    const ProcessResult result = tapestro.wait();
    EXPECT_LT(std::chrono::steady_clock::now() - interrupted, 1500ms);
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n");
}

TEST_F(HandedToAPeer, SwayIsSentAQuotedBackgroundCommand)
{
    const std::string socket = (home.home() / "sway.sock").string();
    environment.set("XDG_CURRENT_DESKTOP", "sway");
    environment.set("SWAYSOCK", socket);
    ASSERT_NO_FATAL_FAILURE(start_peer({SWAY_PEER_BINARY, socket}));
    const ProcessResult result = start_and_change();
    EXPECT_NE(read_file(home.profile()).find("B.BMP"), std::string::npos) << result.output;
    EXPECT_NE(peer->output().find("type 0: output * bg \"" + host_path("B.BMP") + "\" center\n"), std::string::npos)
        << peer->output();
}

TEST_F(HandedToAPeer, SwayIsToldNothingItCouldReadAsMoreCommands)
{
    // A folder whose name would end the quoted path and start a command.
    const std::string folder = (home.home() / "x\"; exec touch pwned; \"").string();
    home.write_file("x\"; exec touch pwned; \"/A.BMP", solid_bmp(2, 2, 0xFF0000));
    home.write_file("x\"; exec touch pwned; \"/B.BMP", solid_bmp(2, 2, 0x0000FF));
    home.write_file(".config/tapestro/DRIVES.INI", "[Drives]\nD=" + folder + "\n");
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=D:\\A.BMP\n");
    const std::string socket = (home.home() / "sway.sock").string();
    environment.set("XDG_CURRENT_DESKTOP", "sway");
    environment.set("SWAYSOCK", socket);
    ASSERT_NO_FATAL_FAILURE(start_peer({SWAY_PEER_BINARY, socket}));
    start_and_change(1s);
    EXPECT_EQ(peer->output(), "ready\n");
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=D:\\A.BMP\n");
}

TEST_F(HandedToAPeer, ASwayThatRefusesOrIsNotRunningFailsTheChange)
{
    const std::string socket = (home.home() / "sway.sock").string();
    environment.set("XDG_CURRENT_DESKTOP", "sway");
    environment.set("SWAYSOCK", socket);
    start_and_change(1s);
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n");

    ASSERT_NO_FATAL_FAILURE(start_peer({SWAY_PEER_BINARY, socket, "--refuse"}));
    start_and_change(1s);
    EXPECT_NE(peer->output().find("type 0: output * bg"), std::string::npos) << peer->output();
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n");
}
