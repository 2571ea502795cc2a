// The very first run, with no WIN.INI: the DOS view's current directory is
// the user's pictures folder, so a normal start takes its wallpaper from
// there and records it with its full path, and the messages name the
// directory that was really listed. The shell's working directory plays no
// part, so bitmaps planted there are never taken.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "bmp_fixture.h"
#include "process.h"
#include "temp_home.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Starts the program normally in the home, with its working directory in a
// folder of two planted bitmaps, and ends it once it said or recorded what
// wait_for names; its output.
std::string first_run(const TempHome& home, const std::function<bool(const std::string&)>& done)
{
    const fs::path planted = home.home().parent_path() / "shared";
    fs::create_directories(planted);
    for (const char* name : {"PLANTED1.BMP", "PLANTED2.BMP"})
        home.write_file(std::string("../shared/") + name, solid_bmp(1, 1, 0xFF00FF));
    const fs::path old = fs::current_path();
    fs::current_path(planted);
    BackgroundProcess tapestro({TAPESTRO_BINARY, "--headless"});
    fs::current_path(old);
    EXPECT_TRUE(wait_until([&] { return done(tapestro.output() + read_file(home.profile())); })) << tapestro.output();
    tapestro.signal(SIGINT);
    return tapestro.wait().output;
}

std::string recorded(const TempHome& home) { return read_file(home.profile()); }

TEST(FirstRun, TwoBitmapsInPicturesOneBecomesTheWallpaperWithItsFullPath)
{
    TempHome home;
    home.write_file("Pictures/sun.bmp", solid_bmp(1, 1, 0xFF0000));
    home.write_file("Pictures/moon.bmp", solid_bmp(1, 1, 0x0000FF));
    first_run(home, [](const std::string& seen) { return seen.find("wallpaper=") != std::string::npos; });
    const std::string profile = recorded(home);
    EXPECT_TRUE(profile == "[Desktop]\nwallpaper=C:\\PICTURES\\SUN.BMP\n"
                || profile == "[Desktop]\nwallpaper=C:\\PICTURES\\MOON.BMP\n")
        << profile;
}

struct TooFewCase {
    const char* user_dirs;                      // user-dirs.dirs, or null for none
    std::initializer_list<const char*> files;  // below the home
    const char* message;
};

const TooFewCase kTooFew[] = {
    // An empty pictures folder.
    /* 0 */ {nullptr, {"Pictures/notes.txt"}, "There are NO bitmaps to choose from in directory C:\\PICTURES\\"},
    // user-dirs.dirs names another folder: ~/Pictures does not count.
    /* 1 */ {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", {"Bilder/ONE.BMP", "Pictures/A.BMP", "Pictures/B.BMP"},
             "There is only ONE bitmap to randomly choose from in directory C:\\BILDER\\"},
    // No pictures folder at all: C:\, and not the working directory.
    /* 2 */ {nullptr, {"notes.txt"}, "There are NO bitmaps to choose from in directory C:\\"},
    // A folder that user-dirs.dirs names but that does not exist.
    /* 3 */ {"XDG_PICTURES_DIR=\"$HOME/Gone\"\n", {"Pictures/ONE.BMP"},
             "There is only ONE bitmap to randomly choose from in directory C:\\PICTURES\\"},
};

TEST(FirstRun, TooFewBitmapsNameTheDirectoryListed)
{
    for (std::size_t row = 0; row < std::size(kTooFew); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        TempHome home;
        if (kTooFew[row].user_dirs)
            home.write_file(".config/user-dirs.dirs", kTooFew[row].user_dirs);
        for (const char* file : kTooFew[row].files)
            home.write_file(file, std::string_view(file).ends_with(".BMP") ? solid_bmp(1, 1, 0) : "notes");
        const std::string message = kTooFew[row].message;
        const std::string output =
            first_run(home, [&](const std::string& seen) { return seen.find(message) != std::string::npos; });
        EXPECT_NE(output.find("[Tapestro]\n" + message + "\n"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(home.profile()));
    }
}

}  // namespace
