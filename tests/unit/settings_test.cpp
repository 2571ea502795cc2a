// The two settings in the profile: reading, saving, and the question on closing.
#include <gtest/gtest.h>

#include "program_fixture.h"

namespace {

using testing_support::ProgramTest;

// The profile counts in minutes and the program in milliseconds. The "before" values matter
// because readINI takes both variables by reference and keeps what they hold when a key is absent.
struct ReadCase {
    const char* profile;  // the [Tapestro] section's lines
    DWORD interval_before;
    int auto_change_before;
    DWORD interval;
    int auto_change;
};

// In row 1, 90500 ms is one whole minute and a rest, so 60000 remains. Row 10 gives 65535 * 60000
// = 3932100000, which fits an unsigned 32-bit number but not a signed one. Row 13 shows that the
// case of keys and blanks around "=" do not matter.
const ReadCase kReads[] = {
    // Absent keys leave the values, cut to whole minutes.
    /* 0 */ {"", 1800000, 1, 1800000, 1},
    /* 1 */ {"", 90500, 0, 60000, 0},
    /* 2 */ {"AutoChange=Off\n", 1800000, 1, 1800000, 0},
    // Only "Off" exactly is Off.
    /* 3 */ {"AutoChange=off\n", 1800000, 0, 1800000, 1},
    /* 4 */ {"AutoChange=OFF\n", 1800000, 0, 1800000, 1},
    /* 5 */ {"AutoChange=\n", 1800000, 0, 1800000, 1},
    /* 6 */ {"AutoChange=On\n", 1800000, 0, 1800000, 1},
    /* 7 */ {"AutoInterval=45\n", 1800000, 1, 2700000, 1},
    /* 8 */ {"AutoInterval=0\n", 1800000, 1, 0, 1},
    /* 9 */ {"AutoInterval=64800\n", 1800000, 1, 3888000000u, 1},
    /* 10 */ {"AutoInterval=65535\n", 1800000, 1, 3932100000u, 1},
    // Above 65535 the profile caps; no number at all reads as the default.
    /* 11 */ {"AutoInterval=70000\n", 1800000, 1, 3932100000u, 1},
    /* 12 */ {"AutoInterval=abc\n", 1800000, 1, 1800000, 1},
    /* 13 */ {"autointerval = 10\nAUTOCHANGE = Off\n", 1800000, 1, 600000, 0},
};

TEST_F(ProgramTest, ReadIniTable)
{
    create_main_window();
    for (std::size_t row = 0; row < std::size(kReads); ++row) {
        // The whole file is written anew for each row, so no key is left over from the row before.
        home.write_file(".config/tapestro/WIN.INI", std::string("[Tapestro]\n") + kReads[row].profile);
        DWORD interval = kReads[row].interval_before;
        int auto_change = kReads[row].auto_change_before;
        theApp->readINI(interval, auto_change);
        EXPECT_EQ(interval, kReads[row].interval) << "row " << row;
        EXPECT_EQ(auto_change, kReads[row].auto_change) << "row " << row;
    }
}

TEST_F(ProgramTest, SaveSetupWritesBothKeysAndTheyReadBack)
{
    home.write_file(".config/tapestro/WIN.INI", "; kept\n[Desktop]\nwallpaper=C:\\X.BMP\n");
    create_main_window();
    theApp->autoChange = 0;
    theApp->autoInterval = 64800u * 60000u;  // 45 days
    theApp->saveSetup();
    // Saving keeps the comment and the other section as they stand and adds its own section at the
    // end.
    EXPECT_EQ(profile(), "; kept\n[Desktop]\nwallpaper=C:\\X.BMP\n\n[Tapestro]\nAutoChange=Off\nAutoInterval=64800\n");
    // Both variables start with values other than the saved ones, so they can only come out right
    // if the keys were read.
    DWORD interval = 0;
    int auto_change = 1;
    theApp->readINI(interval, auto_change);
    EXPECT_EQ(interval, 64800u * 60000u);
    EXPECT_EQ(auto_change, 0);
}

TEST_F(ProgramTest, NothingChangedNothingAsked)
{
    create_main_window();
    // IDNO comes back without a box being shown, which lets CanClose treat "nothing to save" like
    // a refusal to save.
    EXPECT_EQ(theApp->askToSave(), IDNO);
    EXPECT_EQ(theApp->CanClose(), 1);
    EXPECT_TRUE(front_end.shown_boxes().empty());
    EXPECT_TRUE(front_end.beeps().empty());
    EXPECT_FALSE(std::filesystem::exists(home.profile()));
}

struct AnswerCase {
    int answer;
    int can_close;
    bool saved;
};

TEST_F(ProgramTest, ChangedSettingsAskWithBeepAndTheAnswerDecides)
{
    const AnswerCase cases[] = {
        /* 0 */ {IDYES, 1, true},
        /* 1 */ {IDNO, 1, false},
        /* 2 */ {IDCANCEL, 0, false},
    };
    create_main_window();
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        // Without this, the file saved in row 0 would still be there in row 1 and look like a save
        // after No.
        std::filesystem::remove(home.profile());
        theApp->autoChange = 0;
        theApp->autoInterval = 45 * 60000;
        // The answer is queued first, because CanClose returns only when the box has been
        // answered.
        front_end.script_answers({{cases[row].answer}});
        EXPECT_EQ(theApp->CanClose(), cases[row].can_close) << "row " << row;
        const win16::MessageBoxRequest& box = front_end.shown_boxes().back();
        EXPECT_EQ(box.text, "Save Tapestro settings?\n\n   AutoChange: Off\n   AutoInterval: 45 mins");
        EXPECT_EQ(box.caption, "Settings Have Changed");
        EXPECT_EQ(box.style, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(box.owner, main_window);
        EXPECT_EQ(front_end.beeps().back(), MB_ICONQUESTION);
        // For No and Cancel the comparison must come out false, so the expected text must not be
        // in the file.
        EXPECT_EQ(profile() == "[Tapestro]\nAutoChange=Off\nAutoInterval=45\n", cases[row].saved) << "row " << row;
    }
}

TEST_F(ProgramTest, ABoxThatCannotBeShownClosesLikeNo)
{
    create_main_window();
    theApp->autoChange = 0;
    // MessageBox returns 0 when it cannot show the box. The program then closes without saving, so
    // it cannot get stuck on a question nobody sees.
    front_end.script_answers({{0}});
    EXPECT_EQ(theApp->CanClose(), 1);
    EXPECT_FALSE(std::filesystem::exists(home.profile()));
}

TEST_F(ProgramTest, ASaveThatFailsSaysSoAndKeepsTheProgramRunning)
{
    create_main_window();
    // A directory under the file's own name makes every attempt to open it for writing fail.
    std::filesystem::create_directories(home.profile());  // WIN.INI cannot be written
    theApp->autoChange = 0;
    front_end.script_answers({{IDYES}});
    // Yes would normally allow closing; here the settings exist only in memory, and staying open
    // keeps them.
    EXPECT_EQ(theApp->CanClose(), 0);
    // The question comes first and the failure message second.
    ASSERT_EQ(front_end.shown_boxes().size(), 2u);
    EXPECT_EQ(front_end.shown_boxes()[1].text, "Cannot save the settings in WIN.INI!");
}

}  // namespace
