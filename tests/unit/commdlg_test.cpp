// GetOpenFileName on the scripted front end: what the dialog is shown, and
// how the answer is checked and handed back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scripted_front_end.h"
#include "kernel/clock.h"
#include "temp_home.h"

namespace {

// Tests run GetOpenFileName against an in-process front end that replays queued answers and keeps
// a list of the requests and message boxes it was asked to show. The fixture lays out a small
// C:\PICS tree, then installs the clock and driver; browse_record builds the record and the file
// buffer behind it. A test queues its answers before the call, because the call runs the whole
// dialog, repeats included, before it returns. Checks then compare the return value, the record,
// the shared m_file buffer and the front end's lists.
constexpr char kFilter[] = "Bitmap Files (*.BMP)\0*.bmp\0";
constexpr DWORD kBrowseFlags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;

class OpenDialogTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the files can be written and the
    // pointers handed to win16 refer to finished objects.
    OpenDialogTest()
    {
        for (const char* name : {"PICS/SUN.BMP", "PICS/moon.bmp", "PICS/notes.txt", "PICS/README", "PICS/sub/deep.bmp"})
            home.write_file(name, "BM");
        win16::install_clock(&clock);
        win16::install_driver(&front_end);
    }
    // Both installed pointers refer to members, so they are withdrawn here, before the members are
    // destroyed.
    ~OpenDialogTest() override
    {
        win16::install_driver(nullptr);
        win16::install_clock(nullptr);
    }

    // The record Browse fills in, with a file buffer of the given size.
    OPENFILENAME browse_record(DWORD size, DWORD flags = kBrowseFlags, LPCSTR default_extension = "BMP")
    {
        // Each call refills the one shared buffer, so a record made earlier no longer has its own
        // text behind lpstrFile.
        m_file.assign(size, '\0');
        // Six characters are the five of "*.bmp" plus its NUL; the min keeps a smaller buffer from
        // being overrun.
        std::copy_n("*.bmp", std::min<DWORD>(size, 6), m_file.begin());
        OPENFILENAME ofn {};
        ofn.lStructSize = sizeof ofn;
        // The pair list must end in two NULs: the literal spells out one and the compiler appends
        // the other.
        ofn.lpstrFilter = kFilter;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = m_file.data();
        ofn.nMaxFile = size;
        ofn.lpstrInitialDir = "C:\\PICS";
        ofn.lpstrTitle = "Wallpaper Bitmap";
        ofn.Flags = flags;
        ofn.lpstrDefExt = default_extension;
        return ofn;
    }

    testing_support::TempHome home;
    win16::FakeClock clock {1000};
    testing_support::ScriptedFrontEnd front_end {clock};
    std::vector<char> m_file;
};

TEST_F(OpenDialogTest, ShowsWhatTheRecordAsksFor)
{
    OPENFILENAME ofn = browse_record(128);
    // An empty optional stands for Cancel.
    front_end.script_open_files({std::nullopt});
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // ASSERT rather than EXPECT, since indexing an empty list below would be undefined.
    ASSERT_EQ(front_end.open_requests().size(), 1u);
    const win16::OpenFileRequest& shown = front_end.open_requests()[0];
    EXPECT_EQ(shown.title, "Wallpaper Bitmap");
    ASSERT_EQ(shown.filters.size(), 1u);
    EXPECT_EQ(shown.filters[0].description, "Bitmap Files (*.BMP)");
    EXPECT_EQ(shown.filters[0].pattern, "*.bmp");
    // nFilterIndex counts from 1 in the record, the request counts from 0.
    EXPECT_EQ(shown.filter_index, 0);
    EXPECT_EQ(shown.directory, "C:\\PICS");
    EXPECT_EQ(shown.name, "*.bmp");
    EXPECT_EQ(shown.default_extension, "BMP");
    EXPECT_EQ(shown.flags, kBrowseFlags);
    EXPECT_STREQ(m_file.data(), "*.bmp");  // Cancel leaves the buffer alone
}

TEST_F(OpenDialogTest, DirectoryThatIsNoneOpensInTheCurrentOne)
{
    // What Browse makes of a wallpaper path with a drive and no directory.
    OPENFILENAME ofn = browse_record(128);
    // A bare "C" names no directory, yet the dialog is expected to open at the root of that drive.
    ofn.lpstrInitialDir = "C";
    EXPECT_FALSE(GetOpenFileName(&ofn));
    ASSERT_EQ(front_end.open_requests().size(), 1u);
    EXPECT_EQ(front_end.open_requests()[0].directory, "C:\\");
    EXPECT_EQ(front_end.open_requests()[0].title, "Wallpaper Bitmap");
}

TEST_F(OpenDialogTest, NothingRecordedOpensInThePicturesFolder)
{
    // The current directory is the pictures folder, not the process's.
    home.write_file("Pictures/SUN.BMP", "BM");
    // The cast gives both list elements the type LPCSTR; a plain nullptr beside "" would leave the
    // loop's list type undeducible.
    for (LPCSTR initial : {static_cast<LPCSTR>(nullptr), ""}) {
        OPENFILENAME ofn = browse_record(128);
        ofn.lpstrInitialDir = initial;
        EXPECT_FALSE(GetOpenFileName(&ofn));
    }
    ASSERT_EQ(front_end.open_requests().size(), 2u);
    EXPECT_EQ(front_end.open_requests()[0].directory, "C:\\PICTURES");
    EXPECT_EQ(front_end.open_requests()[1].directory, "C:\\PICTURES");
}

// The designated initializers in the table must follow the order of these fields, so a new field
// belongs where its initializer will be written.
struct OpenCase {
    std::vector<std::optional<std::string>> answers;
    DWORD size = 128;
    DWORD flags = kBrowseFlags;
    LPCSTR default_extension = "BMP";
    // What comes back: nothing for FALSE.
    std::optional<std::string> path;
    // Expected state of OFN_EXTENSIONDIFFERENT on return; compared only when a path is expected.
    bool extension_different = false;
    std::size_t boxes = 0;  // complaints shown before the end
};

TEST_F(OpenDialogTest, AnswersAreCheckedAsTheFlagsAsk)
{
    const std::string sun = "C:\\PICS\\SUN.BMP";
    // Cases 8 and 9 bracket the buffer limit: C:\PICS\SUN.BMP has 15 characters, so 15 bytes fail
    // and 16 succeed. Cases 10 to 12 relax the flags: a missing file passes without
    // OFN_FILEMUSTEXIST, a missing directory only without OFN_PATHMUSTEXIST too. In case 17 the
    // default extension is added although README itself exists, because nothing asks for an
    // existence check.
    const OpenCase cases[] = {
        /* 0 */ {.answers = {sun}, .path = sun},
        /* 1 */ {.answers = {"sun.bmp"}, .path = sun},  // relative to the directory shown
        /* 2 */ {.answers = {"moon"}, .path = "C:\\PICS\\MOON.BMP"},  // the default extension
        /* 3 */ {.answers = {"notes.txt"}, .path = "C:\\PICS\\NOTES.TXT", .extension_different = true},
        /* 4 */ {.answers = {"sun.Bmp"}, .default_extension = "bmp", .path = sun},
        /* 5 */ {.answers = {"C:\\PICS\\NONE.BMP"}, .path = std::nullopt, .boxes = 1},
        /* 6 */ {.answers = {"none", "SUN.BMP"}, .path = sun, .boxes = 1},
        /* 7 */ {.answers = {std::nullopt, sun}, .path = std::nullopt},
        /* 8 */ {.answers = {sun}, .size = 15, .path = std::nullopt},  // no room for the NUL
        /* 9 */ {.answers = {sun}, .size = 16, .path = sun},
        /* 10 */ {.answers = {"new"}, .flags = OFN_HIDEREADONLY, .path = "C:\\PICS\\NEW.BMP"},
        /* 11 */ {.answers = {"C:\\NOWHERE\\X.BMP"}, .flags = OFN_PATHMUSTEXIST, .path = std::nullopt, .boxes = 1},
        /* 12 */ {.answers = {"C:\\NOWHERE\\X.BMP"}, .flags = 0, .path = "C:\\NOWHERE\\X.BMP"},
        /* 13 */ {.answers = {"sub", "deep"}, .path = "C:\\PICS\\SUB\\DEEP.BMP"},  // a directory opens
        /* 14 */ {.answers = {"C:\\PICS"}, .path = std::nullopt},  // never chosen as a file
        /* 15 */ {.answers = {"README"}, .default_extension = nullptr, .path = "C:\\PICS\\README"},
        /* 16 */ {.answers = {"notes.txt"}, .default_extension = nullptr, .path = "C:\\PICS\\NOTES.TXT"},
        /* 17 */ {.answers = {"README"}, .flags = 0, .path = "C:\\PICS\\README.BMP"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const OpenCase& c = cases[i];
        // A fresh driver per case keeps box counts and unused answers apart; case 7, for one,
        // cancels with a second answer still queued.
        testing_support::ScriptedFrontEnd driver {clock};
        win16::install_driver(&driver);
        for (const auto& answer : c.answers)
            driver.script_open_files({answer});
        // The flag goes in already set, so a case that expects it clear proves the call removes it
        // and doesn't merely leave it alone.
        OPENFILENAME ofn = browse_record(c.size, c.flags | OFN_EXTENSIONDIFFERENT, c.default_extension);
        const BOOL result = GetOpenFileName(&ofn);
        EXPECT_EQ(result, c.path ? TRUE : FALSE) << "case " << i;
        EXPECT_EQ(driver.shown_boxes().size(), c.boxes) << "case " << i;
        // A failed call must leave the initial "*.bmp" in the buffer, even when the chosen path
        // was too long for it.
        if (!c.path) {
            EXPECT_STREQ(m_file.data(), "*.bmp") << "case " << i;
            continue;
        }
        EXPECT_EQ(std::string(m_file.data()), *c.path) << "case " << i;
        EXPECT_EQ((ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0, c.extension_different) << "case " << i;
        // Apart from that one bit, the caller's flags must come back unchanged.
        EXPECT_EQ(ofn.Flags & ~static_cast<DWORD>(OFN_EXTENSIONDIFFERENT), c.flags) << "case " << i;
        const std::size_t slash = c.path->rfind('\\');
        // Offsets count from the start of the path: in C:\PICS\SUN.BMP the last backslash is at 7,
        // so the name starts at 8.
        EXPECT_EQ(ofn.nFileOffset, slash + 1) << "case " << i;
        const std::size_t dot = c.path->rfind('.');
        // With the dot at 11 the extension starts at 12. Without one, as in C:\PICS\README, the
        // path length 14 is expected, the index of the NUL. The npos test is needed because npos
        // also compares greater than slash.
        EXPECT_EQ(ofn.nFileExtension, dot > slash && dot != std::string::npos ? dot + 1 : c.path->size()) << "case " << i;
    }
}

TEST_F(OpenDialogTest, ComplaintNamesThePathAndTheDialogAsksAgain)
{
    OPENFILENAME ofn = browse_record(128);
    ofn.hwndOwner = 0;
    // One answer per showing: a missing file that draws the complaint, a pattern that reopens the
    // dialog without one, then a file that exists.
    front_end.script_open_files({"gone.bmp", "*.txt", "notes.txt"});
    EXPECT_TRUE(GetOpenFileName(&ofn));
    ASSERT_EQ(front_end.shown_boxes().size(), 1u);
    EXPECT_EQ(front_end.shown_boxes()[0].caption, "Wallpaper Bitmap");
    // The complaint carries the full upper-case path, not the "gone.bmp" that was typed.
    EXPECT_NE(front_end.shown_boxes()[0].text.find("C:\\PICS\\GONE.BMP"), std::string::npos);
    // A pattern typed as the name becomes the name the dialog shows.
    ASSERT_EQ(front_end.open_requests().size(), 3u);
    EXPECT_EQ(front_end.open_requests()[2].name, "*.txt");
    EXPECT_TRUE(ofn.Flags & OFN_EXTENSIONDIFFERENT);
}

TEST_F(OpenDialogTest, FileTitleAndBadRecords)
{
    // Exactly enough for the seven characters of SUN.BMP and the NUL.
    char title[8];
    OPENFILENAME ofn = browse_record(128);
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    front_end.script_open_files({"SUN.BMP"});
    EXPECT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(title, "SUN.BMP");

    OPENFILENAME wrong_size = browse_record(128);
    // A structure size even one byte off must be refused.
    wrong_size.lStructSize = sizeof wrong_size - 1;
    EXPECT_FALSE(GetOpenFileName(&wrong_size));
    OPENFILENAME no_buffer = browse_record(128);
    no_buffer.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileName(&no_buffer));
    EXPECT_FALSE(GetOpenFileName(nullptr));
    // The single request is the one from the successful call above.
    EXPECT_EQ(front_end.open_requests().size(), 1u);  // none of those was shown
}

}  // namespace
