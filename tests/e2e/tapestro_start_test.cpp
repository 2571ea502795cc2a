// The tapestro executable started as a user would, in a private home: it
// stays resident until Ctrl-C closes its window.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "bmp_fixture.h"
#include "process.h"
#include "temp_home.h"

namespace {

using namespace testing_support;

constexpr const char* kStarted = "Tapestro runs headless";

class TapestroStart : public ::testing::Test {
protected:
    TapestroStart() { home.two_bitmaps(); }

    static constexpr const char* kProfile = "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n";
    TempHome home;
};

TEST_F(TapestroStart, ANormalStartChangesTheWallpaperAndCtrlCEndsItWithoutAQuestion)
{
    BackgroundProcess tapestro({TAPESTRO_BINARY, "--headless"});
    ASSERT_TRUE(wait_until([&] { return read_file(home.profile()).find("B.BMP") != std::string::npos; }))
        << tapestro.output();
    tapestro.signal(SIGINT);
    const ProcessResult result = tapestro.wait();
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\PICS\\B.BMP\n");
    EXPECT_EQ(result.output.find("Settings Have Changed"), std::string::npos) << result.output;
}

TEST_F(TapestroStart, AnyOtherShowCommandDoesNotChange)
{
    for (const char* show : {"--show=minimized", "--show=maximized", "--show=minnoactive"}) {
        BackgroundProcess tapestro({TAPESTRO_BINARY, "--headless", show});
        ASSERT_TRUE(tapestro.wait_for_output(kStarted)) << tapestro.output();
        // The change of a normal start would come before the loop that takes Ctrl-C.
        tapestro.signal(SIGINT);
        const ProcessResult result = tapestro.wait();
        EXPECT_EQ(result.exit_code, 0) << show << ": " << result.output;
        EXPECT_EQ(read_file(home.profile()), kProfile) << show;
    }
}

TEST_F(TapestroStart, TooFewBitmapsAreReportedAtTheTerminal)
{
    std::filesystem::remove(home.home() / "pics/B.BMP");
    BackgroundProcess tapestro({TAPESTRO_BINARY, "--headless"});
    EXPECT_TRUE(tapestro.wait_for_output(
        "[Tapestro]\nThere is only ONE bitmap to randomly choose from in directory C:\\PICS\\"))
        << tapestro.output();
    tapestro.signal(SIGINT);
    EXPECT_EQ(tapestro.wait().exit_code, 0);
}

TEST_F(TapestroStart, SigtermEndsItAtOnceRemovesItsSocketAndLeavesTheProfileWhole)
{
    BackgroundProcess tapestro({TAPESTRO_BINARY, "--headless"});
    const std::filesystem::path own =
        std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "tapestro" / (std::to_string(tapestro.pid()) + ".win");
    ASSERT_TRUE(wait_until([&] { return read_file(home.profile()).find("B.BMP") != std::string::npos; }));
    ASSERT_TRUE(wait_until([&] { return std::filesystem::exists(own); }));
    tapestro.signal(SIGTERM);
    const ProcessResult result = tapestro.wait();
    EXPECT_EQ(result.exit_code, -1);  // ended by the signal, no question asked
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\PICS\\B.BMP\n");
    EXPECT_FALSE(std::filesystem::exists(own));
}

TEST_F(TapestroStart, AnUnknownOptionIsAnErrorWithUsage)
{
    const auto result = run_process({TAPESTRO_BINARY, "--bogus"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.output.find("unknown option '--bogus'"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("usage: tapestro"), std::string::npos);
}

}  // namespace
