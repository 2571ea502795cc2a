// Setting the wallpaper through SystemParametersInfo.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "bmp_fixture.h"
#include "scripted_front_end.h"
#include "message_recorder.h"
#include "temp_home.h"

namespace {

using testing_support::ExpectedMessage;
using testing_support::read_file;

// Sets wallpapers through SystemParametersInfo and checks the result, what the scripted front end
// was given, the profile text and the WM_WININICHANGE messages. The fixture installs the front
// end, creates two top-level windows and a child, and seeds WIN.INI with an old wallpaper so that
// an unwanted write shows. Tests put bitmaps into the temporary home, name them by C: paths and
// then compare these effects. The windows' procedure leaves everything to DefWindowProc, so the
// messages have no effect of their own.
LRESULT CALLBACK QuietWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hWnd, message, wParam, lParam);
}

class DesktopTest : public ::testing::Test {
protected:
    // The two top-level windows have different classes so that recorded messages can be told apart
    // by class name. The child has the class of the second window but lies under the first;
    // kAnnounced has no entry for it, since the announcement is for top-level windows.
    DesktopTest()
    {
        win16::install_driver(&front_end);
        WNDCLASS wc {};
        wc.lpfnWndProc = QuietWindowProc;
        wc.lpszClassName = "First";
        RegisterClass(&wc);
        wc.lpszClassName = "Second";
        RegisterClass(&wc);
        first = CreateWindow("First", "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 0, nullptr);
        second = CreateWindow("Second", "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 0, nullptr);
        child = CreateWindow("Second", "", WS_CHILD, 0, 0, 0, 0, first, 0, 0, nullptr);
        home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\OLD.BMP\n");
    }

    // The windows go before their classes, because a class cannot be unregistered while windows of
    // it exist. The child is destroyed along with its parent. The driver is taken out in the body,
    // while front_end is still alive: members are destroyed after it.
    ~DesktopTest() override
    {
        DestroyWindow(first);
        DestroyWindow(second);
        UnregisterClass("First", 0);
        UnregisterClass("Second", 0);
        win16::install_driver(nullptr);
    }

    // Asks for both the profile entry and the announcement; a test that wants other flags calls
    // SystemParametersInfo directly.
    BOOL set_wallpaper(const char* path)
    {
        return SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(path),
                                    SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
    }

    testing_support::TempHome home;
    win16::FakeClock clock;
    // Built from clock, so it has to be declared after it.
    testing_support::ScriptedFrontEnd front_end {clock};
    HWND first = 0, second = 0, child = 0;
};

// SystemParametersInfo(SPI_SETDESKWALLPAPER) with a valid bitmap
constexpr ExpectedMessage kAnnounced[] = {
    {.window = "First", .message = WM_WININICHANGE},
    {.window = "Second", .message = WM_WININICHANGE},
    {.marker = "returned"},
};

TEST_F(DesktopTest, AValidBitmapIsPaintedRecordedAndAnnouncedToTopLevelWindowsBeforeReturning)
{
    home.write_file("pics/sun.bmp", testing_support::solid_bmp(3, 2, 0x123456));
    testing_support::MessageRecorder recorder;
    EXPECT_TRUE(set_wallpaper("C:\\PICS\\SUN.BMP"));
    // The marker is set after the call has returned. As it stands last in kAnnounced, both windows
    // must have had the message by then; a message merely posted would come too late.
    recorder.mark("returned");
    recorder.expect(kAnnounced);
    EXPECT_STREQ(reinterpret_cast<const char*>(recorder.messages().at(0).lParam), "Desktop");

    char recorded[80];
    // Section and key are spelled in another case than in the seeded file, so the lookup has to
    // ignore case.
    GetProfileString("desktop", "WALLPAPER", "", recorded, sizeof recorded);
    EXPECT_STREQ(recorded, "C:\\PICS\\SUN.BMP");
    ASSERT_TRUE(front_end.wallpaper());
    EXPECT_EQ(front_end.wallpaper()->width, 3);
    EXPECT_EQ(front_end.wallpaper()->height, 2);
    EXPECT_EQ(front_end.wallpaper()->placement, win16::WallpaperPlacement::centred);
}

TEST_F(DesktopTest, WallpaperStyleAndTileWallpaperChooseThePlacement)
{
    using enum win16::WallpaperPlacement;
    // TileWallpaper counts as set when it is 1, so 2 stays centred. Negative numbers and words in
    // WallpaperStyle behave like 0.
    const struct {
        const char* desktop;  // the [Desktop] section's keys
        win16::WallpaperPlacement placement;
    } cases[] = {
        {"", centred},
        {"TileWallpaper=1\n", tiled},
        {"TileWallpaper=2\n", centred},
        {"WallpaperStyle=0\nTileWallpaper=1\n", tiled},
        {"WallpaperStyle=2\n", stretched},
        {"WallpaperStyle=6\n", fitted},
        {"WallpaperStyle=10\n", filled},
        {"WallpaperStyle=22\n", spanned},
        {"WallpaperStyle=6\nTileWallpaper=1\n", fitted},  // a style other than 0 wins
        {"WallpaperStyle=3\nTileWallpaper=1\n", tiled},  // any other value reads as 0
        {"WallpaperStyle=-2\n", centred},
        {"WallpaperStyle=stretch\n", centred},
    };
    home.write_file("SUN.BMP", testing_support::solid_bmp(1, 1, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        // The whole profile is written anew for each row, so that neither the keys of the row
        // before nor the path recorded by its call remain.
        home.write_file(".config/tapestro/WIN.INI", std::string("[Desktop]\n") + c.desktop);
        ASSERT_TRUE(set_wallpaper("C:\\SUN.BMP"));
        ASSERT_TRUE(front_end.wallpaper());
        EXPECT_EQ(front_end.wallpaper()->placement, c.placement);
    }
}

TEST_F(DesktopTest, FlagsDecideWhetherItIsRecordedAndAnnounced)
{
    home.write_file("SUN.BMP", testing_support::solid_bmp(1, 1, 0));
    testing_support::MessageRecorder recorder;
    EXPECT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>("C:\\SUN.BMP"), 0));
    EXPECT_TRUE(recorder.messages().empty());
    // Comparing the whole text catches any rewriting of the profile, while the count below shows
    // that the wallpaper itself was still changed.
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\OLD.BMP\n");
    EXPECT_EQ(front_end.wallpaper_changes(), 1);
}

TEST_F(DesktopTest, AnythingButAValidBitmapFailsWithoutATrace)
{
    const std::string good = testing_support::solid_bmp(16, 16, 0xFF00FF);
    home.write_file("TEXT.BMP", "not a bitmap at all");
    // The header still promises 16 by 16 pixels, but the last ten bytes are gone.
    home.write_file("CUT.BMP", good.substr(0, good.size() - 10));
    home.write_file("EMPTY.BMP", "");
    std::string huge = testing_support::solid_bmp(1, 1, 0);
    // A BMP keeps its width little-endian from byte 18 on: 0x01 + 0x40 * 256 = 16385. The file
    // still holds the data of a single pixel.
    huge[18] = '\x01';
    huge[19] = '\x40';  // 16385 pixels wide
    home.write_file("HUGE.BMP", huge);
    std::filesystem::create_directories(home.home() / "DIR.BMP");
    // Opening a FIFO for reading normally waits for a writer, so a loader that did this would hang
    // here instead of failing.
    mkfifo((home.home() / "FIFO.BMP").c_str(), 0600);

    const char* paths[] = {
        /* 0 */ "C:\\MISSING.BMP",
        /* 1 */ "C:\\TEXT.BMP",
        /* 2 */ "C:\\CUT.BMP",
        /* 3 */ "C:\\EMPTY.BMP",
        /* 4 */ "C:\\HUGE.BMP",
        /* 5 */ "C:\\DIR.BMP",
        /* 6 */ "C:\\FIFO.BMP",
        /* 7 */ "Q:\\NO\\SUCH\\DRIVE.BMP",
        /* 8 */ "",
    };
    testing_support::MessageRecorder recorder;
    for (std::size_t row = 0; row < std::size(paths); ++row)
        EXPECT_FALSE(set_wallpaper(paths[row])) << "row " << row;
    EXPECT_FALSE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, nullptr, SPIF_UPDATEINIFILE));
    EXPECT_FALSE(SystemParametersInfo(0, 0, nullptr, 0));
    // One check after all the failures is enough: a single message, profile write or wallpaper
    // change from any row would show in these three.
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\OLD.BMP\n");
    EXPECT_EQ(front_end.wallpaper_changes(), 0);
}

TEST_F(DesktopTest, AProfileThatCannotBeWrittenIsAFailure)
{
    home.write_file("SUN.BMP", testing_support::solid_bmp(1, 1, 0));
    std::filesystem::remove(home.profile());
    // A directory in the file's place makes the write fail for any user, whereas a read-only file
    // would still be writable for root.
    std::filesystem::create_directories(home.profile());  // WIN.INI is a directory now
    EXPECT_FALSE(set_wallpaper("C:\\SUN.BMP"));
    EXPECT_TRUE(std::filesystem::is_directory(home.profile()));
}

TEST_F(DesktopTest, AWallpaperTheDisplayDoesNotShowIsAFailureButStillRecordedAndAnnounced)
{
    home.write_file("SUN.BMP", testing_support::solid_bmp(1, 1, 0));
    // The bitmap is valid and just the display refuses it, so the call gets past the point where a
    // bad bitmap stops, and the profile and the windows still learn of it.
    front_end.refuse_wallpapers(true);
    testing_support::MessageRecorder recorder;
    EXPECT_FALSE(set_wallpaper("C:\\SUN.BMP"));
    recorder.mark("returned");
    recorder.expect(kAnnounced);
    EXPECT_EQ(read_file(home.profile()), "[Desktop]\nwallpaper=C:\\SUN.BMP\n");
}

}  // namespace
