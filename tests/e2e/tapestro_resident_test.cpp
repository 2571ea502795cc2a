// The resident program and other programs: a second copy, wmsg, and what
// another process may and may not make it do.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "bmp_fixture.h"
#include "process.h"
#include "temp_home.h"

namespace {

using namespace testing_support;

class TapestroResident : public ::testing::Test {
protected:
    TapestroResident() { home.two_bitmaps(); }

    // Starts the first copy minimised (no change at start) and waits until
    // other programs can reach its window.
    void start_first()
    {
        first = std::make_unique<BackgroundProcess>(
            std::vector<std::string> {TAPESTRO_BINARY, "--headless", "--show=minimized"});
        ASSERT_TRUE(wait_until([this] { return std::filesystem::exists(socket_path()); })) << first->output();
    }

    std::filesystem::path socket_path() const
    {
        return std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "tapestro"
            / (std::to_string(first->pid()) + ".win");
    }

    ProcessResult wmsg(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), WMSG_BINARY);
        return run_process(arguments);
    }

    bool profile_has(const std::string& text) const { return read_file(home.profile()).find(text) != std::string::npos; }

    static constexpr const char* kProfile = "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n";
    TempHome home;
    std::unique_ptr<BackgroundProcess> first;
};

TEST_F(TapestroResident, ASecondCopyAsksTheFirstForAChangeAndEnds)
{
    start_first();
    const ProcessResult second = run_process({TAPESTRO_BINARY, "--headless"});
    EXPECT_EQ(second.exit_code, 0) << second.output;
    EXPECT_TRUE(wait_until([this] { return profile_has("B.BMP"); })) << first->output();
    first->signal(SIGINT);
    EXPECT_EQ(first->wait().exit_code, 0);
}

TEST_F(TapestroResident, WmsgSendsRandomizeAndSaveSetup)
{
    start_first();
    EXPECT_EQ(wmsg({"send", "Tapestro", "WM_SYSCOMMAND", "51"}).exit_code, 0);
    EXPECT_TRUE(profile_has("wallpaper=C:\\PICS\\B.BMP"));
    EXPECT_EQ(wmsg({"send", "Tapestro", "WM_SYSCOMMAND", "54"}).exit_code, 0);
    EXPECT_TRUE(profile_has("[Tapestro]\nAutoChange=On\nAutoInterval=30\n")) << read_file(home.profile());
    EXPECT_EQ(wmsg({"post", "Tapestro", "0x401"}).exit_code, 0);
    EXPECT_TRUE(wait_until([this] { return profile_has("wallpaper=C:\\PICS\\A.BMP"); }));
}

// The JPEG and PNG readers are a module of their own, loaded by the program
// the first time it opens such a file.
TEST_F(TapestroResident, AJpegListedInThePicturesIsShownThroughItsModule)
{
    std::filesystem::remove(home.home() / "pics/B.BMP");  // the JPEG is the only other picture
    const std::string command = "convert -size 8x6 xc:'#336699' '" + (home.home() / "pics/PHOTO.JPG").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    home.write_file(".config/tapestro/WIN.INI", std::string(kProfile) + "[Tapestro]\nPictures=BMP JPG\n");
    start_first();
    EXPECT_EQ(wmsg({"send", "Tapestro", "WM_SYSCOMMAND", "51"}).exit_code, 0);
    EXPECT_TRUE(profile_has("wallpaper=C:\\PICS\\PHOTO.JPG")) << read_file(home.profile()) << first->output();
    first->signal(SIGINT);
    EXPECT_EQ(first->wait().exit_code, 0);
}

TEST_F(TapestroResident, APrivateMessageCarryingAPointerChangesNothing)
{
    start_first();
    // WM_CHANGEPAPER's lParam would point into the sender's memory.
    EXPECT_EQ(wmsg({"send", "Tapestro", "0x400", "0", "0x7fff0000"}).exit_code, 0);
    EXPECT_EQ(wmsg({"post", "Tapestro", "0x401", "0", "1"}).exit_code, 0);
    EXPECT_EQ(wmsg({"send", "Tapestro", "WM_NULL"}).exit_code, 0);  // still answering
    EXPECT_EQ(read_file(home.profile()), kProfile);
}

TEST_F(TapestroResident, MalformedRecordsDoNotHurtIt)
{
    start_first();
    const std::string garbage[] = {std::string(3, 'x'), std::string(4096, '\xff'), std::string(200, '\0')};
    for (const std::string& bytes : garbage) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        socket_path().string().copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        (void)!write(fd, bytes.data(), bytes.size());
        close(fd);
    }
    EXPECT_EQ(wmsg({"send", "Tapestro", "WM_SYSCOMMAND", "51"}).exit_code, 0) << first->output();
    EXPECT_TRUE(profile_has("B.BMP"));
}

TEST_F(TapestroResident, CtrlCWithChangedSettingsAsksAndTheDefaultSaves)
{
    start_first();
    // AutoChange Off, interval 0: values another program may send.
    EXPECT_EQ(wmsg({"send", "Tapestro", "0x404", "0", "0"}).exit_code, 0);
    first->signal(SIGINT);
    const ProcessResult result = first->wait();
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_NE(result.output.find("[Settings Have Changed]\nSave Tapestro settings?\n\n   AutoChange: Off\n"
                                 "   AutoInterval: 0 mins"),
              std::string::npos)
        << result.output;
    EXPECT_TRUE(profile_has("[Tapestro]\nAutoChange=Off\nAutoInterval=0\n")) << read_file(home.profile());
}

TEST_F(TapestroResident, WmsgWithoutAWindowSaysSo)
{
    const ProcessResult result = wmsg({"post", "Tapestro", "0x401"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.output.find("no window of class 'Tapestro'"), std::string::npos) << result.output;
}

}  // namespace
