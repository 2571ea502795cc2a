// The wallpaper changer end to end on the headless front end: a real profile,
// real bitmaps in a temporary home, and the messages that reach the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "bmp_fixture.h"
#include "changer/paper_changer.h"
#include "scripted_front_end.h"
#include "kernel/clock.h"
#include "message_recorder.h"
#include "pictures/jpeg_png_readers.h"
#include "shell/drop.h"
#include "temp_home.h"

namespace {

using testing_support::ExpectedMessage;
using testing_support::read_file;
using testing_support::solid_bmp;

// The changer that the main window refreshes when the desktop announces a change.
PaperChanger* g_changer = nullptr;

LRESULT CALLBACK MainWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WININICHANGE && g_changer)
        g_changer->SetCurPaper();
    return DefWindowProc(hWnd, message, wParam, lParam);
}

class PaperChangerTest : public ::testing::Test {
protected:
    PaperChangerTest()
    {
        win16::install_driver(&front_end);
        win16::install_clock(&clock);
        WNDCLASS wc {};
        wc.lpfnWndProc = MainWindowProc;
        wc.lpszClassName = "Tapestro";
        RegisterClass(&wc);
        main_window = CreateWindow("Tapestro", "Tapestro", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 0, nullptr);
    }

    ~PaperChangerTest() override
    {
        g_changer = nullptr;
        DestroyWindow(main_window);
        UnregisterClass("Tapestro", 0);
        win16::install_clock(nullptr);
        win16::install_driver(nullptr);
    }

    // Bitmaps under the home (drive C:), and the current wallpaper recorded.
    void desktop(std::initializer_list<const char*> bitmaps, const char* wallpaper)
    {
        for (const char* relative : bitmaps)
            home.write_file(relative, solid_bmp(2, 2, 0x336699));
        home.write_file(".config/tapestro/WIN.INI", std::string("[Desktop]\r\nwallpaper=") + wallpaper + "\r\n");
    }

    std::string recorded_wallpaper() const
    {
        char path[80];
        GetProfileString("Desktop", "wallpaper", "", path, sizeof path);
        return path;
    }

    testing_support::TempHome home;
    win16::FakeClock clock;
    testing_support::ScriptedFrontEnd front_end {clock};
    HWND main_window = 0;
};

// PaperChanger::Randomize() with A.BMP current and B.BMP beside it
constexpr ExpectedMessage kRandomizeChanges[] = {
    {.window = "Tapestro", .message = WM_WININICHANGE},
    {.marker = "Randomize returned"},
};

TEST_F(PaperChangerTest, RandomizeAlwaysPicksTheOtherBitmapAndAnnouncesItBeforeReturning)
{
    desktop({"pics/A.BMP", "pics/B.BMP"}, "C:\\PICS\\A.BMP");
    PaperChanger changer;
    g_changer = &changer;
    const char* expected[] = {"C:\\PICS\\B.BMP", "C:\\PICS\\A.BMP"};
    for (int round = 0; round < 12; ++round) {
        testing_support::MessageRecorder recorder;
        clock.advance(1000);  // another second, another seed
        EXPECT_EQ(changer.Randomize(), 1);
        recorder.mark("Randomize returned");
        recorder.expect(kRandomizeChanges);
        ASSERT_EQ(recorded_wallpaper(), expected[round % 2]) << "round " << round;
    }
    EXPECT_EQ(front_end.wallpaper_changes(), 12);
    EXPECT_TRUE(front_end.shown_boxes().empty());
}

TEST_F(PaperChangerTest, RandomizeKeepsEveryOtherByteOfTheProfile)
{
    desktop({"pics/A.BMP", "pics/B.BMP"}, "C:\\PICS\\A.BMP");
    home.write_file(".config/tapestro/WIN.INI",
                    "; mine\r\n[Desktop]\r\nPattern=(None)\r\nwallpaper=C:\\PICS\\A.BMP\r\n\r\n[Other]\r\nx=1");
    PaperChanger changer;
    changer.Randomize();
    EXPECT_EQ(read_file(home.profile()),
              "; mine\r\n[Desktop]\r\nPattern=(None)\r\nwallpaper=C:\\PICS\\B.BMP\r\n\r\n[Other]\r\nx=1");
}

TEST_F(PaperChangerTest, AWallpaperWithoutADirectoryChangesToTheOtherBitmapOfTheCurrentDirectory)
{
    // The current directory is the pictures folder; the new wallpaper is
    // recorded with its full path, and the current one is never drawn.
    for (const char* wallpaper : {"OLD.BMP", "old.bmp", "C:OLD.BMP", "..\\PICTURES\\OLD.BMP"}) {
        SCOPED_TRACE(wallpaper);
        desktop({"Pictures/OLD.BMP", "Pictures/NEW.BMP"}, wallpaper);
        for (int round = 0; round < 8; ++round) {
            PaperChanger changer;
            clock.advance(1000);
            changer.Randomize();
            ASSERT_EQ(recorded_wallpaper(), "C:\\PICTURES\\NEW.BMP");
            desktop({}, wallpaper);
        }
    }
}

TEST_F(PaperChangerTest, RandomizeDrawsFromAllBitmapsButNeverTheCurrentOne)
{
    desktop({"pics/A.BMP", "pics/B.BMP", "pics/c.bmp", "pics/long name.bmp", "pics/.hidden.bmp", "pics/notes.txt"},
            "C:\\PICS\\A.BMP");
    home.write_file("pics/sub.bmp/D.BMP", solid_bmp(1, 1, 0));  // a directory is no candidate
    PaperChanger changer;
    std::set<std::string> seen;
    for (int round = 0; round < 200 && seen.size() < 3; ++round) {
        clock.advance(1000);
        changer.Randomize();
        seen.insert(recorded_wallpaper());
        // Start again from A each time, as if the announcement went nowhere.
        WriteProfileString("Desktop", "wallpaper", "C:\\PICS\\A.BMP");
        changer.SetCurPaper();
    }
    EXPECT_EQ(seen, (std::set<std::string> {"C:\\PICS\\B.BMP", "C:\\PICS\\C.BMP", "C:\\PICS\\LONGNA~1.BMP"}));
}

TEST_F(PaperChangerTest, QuickChangesInARowShowEveryBitmap)
{
    desktop({"pics/A.BMP", "pics/B.BMP", "pics/C.BMP", "pics/D.BMP", "pics/E.BMP"}, "C:\\PICS\\A.BMP");
    PaperChanger changer;
    g_changer = &changer;
    std::set<std::string> seen;
    for (int round = 0; round < 40; ++round) {
        clock.advance(100);  // forty changes within a few seconds
        ASSERT_EQ(changer.Randomize(), 1);
        seen.insert(recorded_wallpaper());
    }
    EXPECT_EQ(seen.size(), 5u);
}

// A folder with the current bitmap and a JPEG and a PNG beside it, as
// ImageMagick writes them.
void pictures_beside(const testing_support::TempHome& home)
{
    const std::string pics = (home.home() / "pics").string();
    const std::string command = "mkdir -p '" + pics + "' && cd '" + pics +
        "' && convert -size 8x6 xc:'#336699' PHOTO.JPG && convert -size 8x6 xc:'#996633' SHOT.PNG";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

struct OptInCase {
    const char* pictures;  // [Tapestro] Pictures, or null for none
    bool takes_jpeg;
    bool takes_png;
};

const OptInCase kOptIns[] = {
    /* 0 */ {nullptr, false, false},
    /* 1 */ {"BMP", false, false},
    /* 2 */ {"BMP JPG PNG", true, true},
    /* 3 */ {"BMP JPG JPEG", true, false},
};

// With the default a JPEG or PNG is refused as before; once listed, the
// random choice, a drop and a given name all take it.
TEST_F(PaperChangerTest, OtherPicturesOnlyWhenTheProfileListsThem)
{
    win16::install_picture_readers(&win16::jpeg_png_readers());
    for (std::size_t row = 0; row < std::size(kOptIns); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        testing_support::TempHome case_home;
        testing_support::ScriptedFrontEnd case_front_end {clock};
        win16::install_driver(&case_front_end);
        case_home.write_file("pics/A.BMP", solid_bmp(2, 2, 0x336699));
        pictures_beside(case_home);
        std::string profile = "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n";
        if (kOptIns[row].pictures)
            profile += std::string("[Tapestro]\nPictures=") + kOptIns[row].pictures + "\n";
        case_home.write_file(".config/tapestro/WIN.INI", profile);
        const OptInCase& expected = kOptIns[row];

        PaperChanger changer;
        std::set<std::string> seen;
        for (int round = 0; round < 40; ++round) {
            clock.advance(1000);
            WriteProfileString("Desktop", "wallpaper", "C:\\PICS\\A.BMP");
            changer.SetCurPaper();
            changer.Randomize();
            seen.insert(recorded_wallpaper());
        }
        std::set<std::string> wanted = {"C:\\PICS\\A.BMP"};
        if (expected.takes_jpeg)
            wanted.insert("C:\\PICS\\PHOTO.JPG");
        if (expected.takes_png)
            wanted.insert("C:\\PICS\\SHOT.PNG");
        if (expected.takes_jpeg || expected.takes_png)
            wanted.erase("C:\\PICS\\A.BMP");
        EXPECT_EQ(seen, wanted);
        EXPECT_EQ(case_front_end.shown_boxes().empty(), expected.takes_jpeg || expected.takes_png)
            << "alone, the bitmap is the ONE to choose from";

        for (const auto& [name, taken] : {std::pair {"C:\\PICS\\PHOTO.JPG", expected.takes_jpeg},
                                          std::pair {"C:\\PICS\\SHOT.PNG", expected.takes_png}}) {
            WriteProfileString("Desktop", "wallpaper", "C:\\PICS\\A.BMP");
            char path[80];
            lstrcpy(path, name);
            EXPECT_EQ(changer.Change(path), taken ? 1 : 0) << name;
            EXPECT_EQ(recorded_wallpaper(), taken ? name : "C:\\PICS\\A.BMP") << name;

            WriteProfileString("Desktop", "wallpaper", "C:\\PICS\\A.BMP");
            const HDROP drop = win16::make_drop({name});
            changer.DropChange(drop);
            DragFinish(drop);
            EXPECT_EQ(recorded_wallpaper(), taken ? name : "C:\\PICS\\A.BMP") << "dropped " << name;
        }
    }
    win16::install_driver(&front_end);
    win16::install_picture_readers(nullptr);
}

struct TooFewCase {
    std::initializer_list<const char*> bitmaps;
    const char* wallpaper;
    const char* text;
};

const TooFewCase kTooFew[] = {
    /* 0 */ {{}, "C:\\PICS\\OLD.BMP", "There are NO bitmaps to choose from in directory C:\\PICS\\"},
    /* 1 */ {{"pics/notes.txt"}, "C:\\PICS\\OLD.BMP", "There are NO bitmaps to choose from in directory C:\\PICS\\"},
    /* 2 */ {{"pics/NEW.BMP"}, "C:\\PICS\\OLD.BMP",
             "There is only ONE bitmap to randomly choose from in directory C:\\PICS\\"},
    /* 3 */ {{"pics/OLD.BMP"}, "c:\\pics\\old.bmp",
             "There is only ONE bitmap to randomly choose from in directory C:\\PICS\\"},
    // No wallpaper recorded: the current directory (C:\ without a pictures
    // folder) is searched, and named.
    /* 4 */ {{}, "", "There are NO bitmaps to choose from in directory C:\\"},
    /* 5 */ {{"ONLY.BMP"}, "", "There is only ONE bitmap to randomly choose from in directory C:\\"},
    /* 6 */ {{"Pictures/ONLY.BMP"}, "", "There is only ONE bitmap to randomly choose from in directory C:\\PICTURES\\"},
    // A name without a directory lies in the current directory too.
    /* 7 */ {{"Pictures/OLD.BMP"}, "OLD.BMP", "There is only ONE bitmap to randomly choose from in directory C:\\PICTURES\\"},
    // A directory that does not exist has no bitmaps either.
    /* 8 */ {{}, "C:\\GONE\\OLD.BMP", "There are NO bitmaps to choose from in directory C:\\GONE\\"},
};

TEST_F(PaperChangerTest, TooFewBitmapsSayHowManyInAStopBoxWithoutOwner)
{
    for (std::size_t row = 0; row < std::size(kTooFew); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        testing_support::TempHome case_home;
        testing_support::ScriptedFrontEnd case_front_end {clock};
        win16::install_driver(&case_front_end);
        for (const char* relative : kTooFew[row].bitmaps)
            case_home.write_file(relative, solid_bmp(1, 1, 0));
        case_home.write_file(".config/tapestro/WIN.INI", std::string("[Desktop]\nwallpaper=") + kTooFew[row].wallpaper + "\n");
        const std::string before = read_file(case_home.profile());

        PaperChanger changer;
        testing_support::MessageRecorder recorder;
        EXPECT_EQ(changer.Randomize(), 0);
        ASSERT_EQ(case_front_end.shown_boxes().size(), 1u);
        const win16::MessageBoxRequest& box = case_front_end.shown_boxes()[0];
        EXPECT_EQ(box.text, kTooFew[row].text);
        EXPECT_EQ(box.caption, "Tapestro");
        EXPECT_EQ(box.style, MB_ICONSTOP | MB_OK);
        EXPECT_EQ(box.owner, 0);
        EXPECT_TRUE(recorder.messages().empty());
        EXPECT_EQ(read_file(case_home.profile()), before);
        EXPECT_EQ(case_front_end.wallpaper_changes(), 0);
    }
    win16::install_driver(&front_end);
}

TEST_F(PaperChangerTest, TheMessageIsCutToTheBoxsLength)
{
    // A 66-character directory is cut to 65, losing its last backslash, which
    // the directory text then gets back: 68 characters, 130 in the message.
    const std::string dir = "AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/AAAAAAAA/B";
    std::string dos_dir = dir;
    std::replace(dos_dir.begin(), dos_dir.end(), '/', '\\');
    desktop({(dir + "/ONE.BMP").c_str()}, ("C:\\" + dos_dir + "\\X.BMP").c_str());
    PaperChanger changer;
    changer.Randomize();
    ASSERT_EQ(front_end.shown_boxes().size(), 1u);
    EXPECT_EQ(front_end.shown_boxes()[0].text,
              "There is only ONE bitmap to randomly choose from in directory C:\\" + dos_dir);
}

struct ChangeCase {
    const char* path;
    int result;
    const char* recorded;  // the profile's wallpaper afterwards
};

const ChangeCase kChanges[] = {
    /* 0 */ {"c:\\pics\\sun.bmp", 1, "C:\\PICS\\SUN.BMP"},
    /* 1 */ {"C:\\PICS\\SUN.PCX", 0, "C:\\PICS\\A.BMP"},
    /* 2 */ {"C:\\PICS\\SUN", 0, "C:\\PICS\\A.BMP"},
    // The extension is cut to four characters before the test; no such file.
    /* 3 */ {"C:\\PICS\\SUN.BMPX", 1, "C:\\PICS\\A.BMP"},
    /* 4 */ {"C:\\PICS\\MISSING.BMP", 1, "C:\\PICS\\A.BMP"},
    // Not a bitmap inside, or a broken one: refused by the desktop.
    /* 5 */ {"C:\\PICS\\TEXT.BMP", 1, "C:\\PICS\\A.BMP"},
    /* 6 */ {"C:\\PICS\\BROKEN.BMP", 1, "C:\\PICS\\A.BMP"},
};

TEST_F(PaperChangerTest, ChangeTakesOnlyBitmapsAndTheDesktopOnlyValidOnes)
{
    desktop({"pics/A.BMP", "pics/sun.bmp"}, "C:\\PICS\\A.BMP");
    home.write_file("pics/TEXT.BMP", "just some text, not a bitmap");
    home.write_file("pics/BROKEN.BMP", solid_bmp(8, 8, 0xFF0000).substr(0, 100));
    PaperChanger changer;
    g_changer = &changer;
    for (std::size_t row = 0; row < std::size(kChanges); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        WriteProfileString("Desktop", "wallpaper", "C:\\PICS\\A.BMP");
        testing_support::MessageRecorder recorder;
        char path[80];
        lstrcpy(path, kChanges[row].path);
        EXPECT_EQ(changer.Change(path), kChanges[row].result);
        EXPECT_EQ(recorded_wallpaper(), kChanges[row].recorded);
        const bool changed = std::string(kChanges[row].recorded) != "C:\\PICS\\A.BMP";
        EXPECT_EQ(recorder.messages().size(), changed ? 1u : 0u);
    }
    EXPECT_EQ(changer.Change(nullptr), 0);
    EXPECT_TRUE(front_end.shown_boxes().empty());
    EXPECT_EQ(front_end.wallpaper_changes(), 1);
}

TEST_F(PaperChangerTest, ChangeUpperCasesTheCallersPathInPlace)
{
    desktop({"pics/sun.bmp"}, "");
    PaperChanger changer;
    char path[80] = "c:\\pics\\sun.bmp";
    changer.Change(path);
    EXPECT_STREQ(path, "C:\\PICS\\SUN.BMP");
}

struct DropCase {
    std::vector<std::string> files;
    std::set<std::string> outcomes;  // what the profile may hold afterwards
};

const DropCase kDrops[] = {
    // A single file is set even when it is the current wallpaper.
    /* 0 */ {{"C:\\PICS\\A.BMP"}, {"C:\\PICS\\A.BMP"}},
    /* 1 */ {{"c:\\pics\\b.bmp"}, {"C:\\PICS\\B.BMP"}},
    // Of several, the current wallpaper (as written) is never taken.
    /* 2 */ {{"C:\\PICS\\A.BMP", "C:\\PICS\\B.BMP"}, {"C:\\PICS\\B.BMP"}},
    // In lower case it does not count as the current one.
    /* 3 */ {{"c:\\pics\\a.bmp", "C:\\PICS\\B.BMP"}, {"C:\\PICS\\A.BMP", "C:\\PICS\\B.BMP"}},
    // Every file the current one: the draws stop and it is set again.
    /* 4 */ {{"C:\\PICS\\A.BMP", "C:\\PICS\\A.BMP"}, {"C:\\PICS\\A.BMP"}},
    // A draw that lands on a non-bitmap changes nothing.
    /* 5 */ {{"C:\\PICS\\NOTES.TXT", "C:\\PICS\\B.BMP"}, {"", "C:\\PICS\\B.BMP"}},
    /* 6 */ {{}, {""}},
};

TEST_F(PaperChangerTest, DropChangeTakesOneOfTheDroppedFiles)
{
    desktop({"pics/A.BMP", "pics/B.BMP", "pics/NOTES.TXT"}, "C:\\PICS\\A.BMP");
    for (std::size_t row = 0; row < std::size(kDrops); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        std::set<std::string> seen;
        for (int round = 0; round < 40; ++round) {
            WriteProfileString("Desktop", "wallpaper", "C:\\PICS\\A.BMP");
            PaperChanger changer;
            const int before = front_end.wallpaper_changes();
            const HDROP drop = win16::make_drop(kDrops[row].files);
            clock.advance(1000);
            changer.DropChange(drop);
            DragFinish(drop);
            seen.insert(front_end.wallpaper_changes() == before ? "" : recorded_wallpaper());
        }
        EXPECT_EQ(seen, kDrops[row].outcomes);
    }
}

// Paths too long for the DOS buffers: cut, each would name another folder
// or file, B or a bitmap in it; B holds two.
struct LongPathCase {
    const char* wallpaper;  // below C:\ + 7 x AAAAAAAA\ (the prefix)
    const char* shown;      // the directory the box names, after the prefix
};

const LongPathCase kLongPaths[] = {
    // A directory of 67 characters, cut at 65 to ...\B.
    /* 0 */ {"BC\\X.BMP", "BC\\"},
    // A path of 80 characters, cut at 79 by the profile.
    /* 1 */ {"B\\ABCDEFGH.BMP", "B\\"},
};

TEST_F(PaperChangerTest, APathTooLongForItsBuffersIsNotFoundAndNamesNoOtherFolder)
{
    std::string host;
    std::string prefix = "C:\\";
    for (int i = 0; i < 7; ++i) {
        host += "AAAAAAAA/";
        prefix += "AAAAAAAA\\";
    }
    for (std::size_t row = 0; row < std::size(kLongPaths); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        desktop({(host + "B/ONE.BMP").c_str(), (host + "B/TWO.BMP").c_str()},
                (prefix + kLongPaths[row].wallpaper).c_str());
        PaperChanger changer;
        changer.Randomize();
        EXPECT_EQ(front_end.wallpaper_changes(), 0);
        ASSERT_EQ(front_end.shown_boxes().size(), row + 1);
        EXPECT_EQ(front_end.shown_boxes()[row].text,
                  "There are NO bitmaps to choose from in directory " + prefix + kLongPaths[row].shown);
    }
    // A dropped file whose path, cut at 79, would be B\ABCDEFG.BMP.
    home.write_file(host + "B/ABCDEFG.BMP", solid_bmp(1, 1, 0));
    PaperChanger changer;
    const HDROP drop = win16::make_drop({prefix + "B\\ABCDEFG.BMP\\MORE.BMP"});
    EXPECT_EQ(changer.DropChange(drop), 0);
    DragFinish(drop);
    EXPECT_EQ(front_end.wallpaper_changes(), 0);
}

}  // namespace
