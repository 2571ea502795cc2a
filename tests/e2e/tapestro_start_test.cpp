// The tapestro executable started as a user would, in a private home.
#include <gtest/gtest.h>

#include "bmp_fixture.h"
#include "process.h"
#include "temp_home.h"

namespace {

using testing_support::read_file;
using testing_support::run_process;

class TapestroStart : public ::testing::Test {
protected:
    TapestroStart()
    {
        home.write_file("pics/A.BMP", testing_support::solid_bmp(2, 2, 0xFF0000));
        home.write_file("pics/B.BMP", testing_support::solid_bmp(2, 2, 0x00FF00));
        home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n");
    }
    testing_support::TempHome home;
};

TEST_F(TapestroStart, ANormalStartChangesTheWallpaper)
{
    const auto result = run_process({TAPESTRO_BINARY, "--headless"});
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\PICS\\B.BMP\n");
}

TEST_F(TapestroStart, AnyOtherShowCommandDoesNot)
{
    for (const char* show : {"--show=minimized", "--show=maximized", "--show=minnoactive"}) {
        const auto result = run_process({TAPESTRO_BINARY, "--headless", show});
        EXPECT_EQ(result.exit_code, 0) << show << ": " << result.output;
        EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n") << show;
    }
}

TEST_F(TapestroStart, TooFewBitmapsAreReportedAtTheTerminal)
{
    std::filesystem::remove(home.home() / "pics/B.BMP");
    const auto result = run_process({TAPESTRO_BINARY, "--headless"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_NE(result.output.find("[Tapestro]\nThere is only ONE bitmap to randomly choose from in directory C:\\PICS\\"),
              std::string::npos)
        << result.output;
}

TEST_F(TapestroStart, AnUnknownOptionIsAnErrorWithUsage)
{
    const auto result = run_process({TAPESTRO_BINARY, "--bogus"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.output.find("unknown option '--bogus'"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("usage: tapestro"), std::string::npos);
}

}  // namespace
