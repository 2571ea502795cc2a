// The interval entry: count and unit to and from milliseconds, on the real
// settings dialog, plus the count parser on its own.
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "settings/interval.h"
#include "settings/settings_dlg.h"
#include "tapestro/resource_ids.h"

namespace {

using testing_support::ProgramTest;

struct ParseCase {
    const char* text;
    LONG value;
};

const ParseCase kParses[] = {
    /* 0 */ {"30", 30},
    /* 1 */ {"", 0},
    /* 2 */ {"abc", 0},
    /* 3 */ {"12abc", 12},
    /* 4 */ {" \t\n\v\f\r42", 42},
    /* 5 */ {"+7", 7},
    /* 6 */ {"-5", -5},
    // The sign must touch the digits.
    /* 7 */ {"- 5", 0},
    /* 8 */ {"+-5", 0},
    // Kept modulo 2^32, without an overflow check.
    /* 9 */ {"4294967297", 1},
    /* 10 */ {"2147483648", -2147483647 - 1},
    /* 11 */ {"-0", 0},
};

TEST(IntervalParse, LeadingNumberTable)
{
    for (std::size_t row = 0; row < std::size(kParses); ++row)
        EXPECT_EQ(parseCount(kParses[row].text), kParses[row].value) << "row " << row;
    EXPECT_EQ(parseCount(nullptr), 0);
}

// What the dialog shows and gives back. A row sets an interval (unit -1:
// chosen from it), then optionally types a count and picks a unit, as the
// user would, and reads count, unit and GetTime back.
struct EntryCase {
    DWORD ms;
    const char* typed;  // null: leave the shown count
    int picked;         // -2: no pick; -1: no selection in the list
    const char* shown;
    int unit;
    DWORD read_back;
};

constexpr DWORD kMinute = 60000;

const EntryCase kEntries[] = {
    // The unit follows the interval.
    /* 0 */ {30 * kMinute, nullptr, -2, "30", UNITS_MINUTES, 30 * kMinute},
    /* 1 */ {120 * kMinute, nullptr, -2, "2", UNITS_HOURS, 120 * kMinute},
    /* 2 */ {1440 * kMinute, nullptr, -2, "1", UNITS_DAYS, 1440 * kMinute},
    /* 3 */ {0, nullptr, -2, "1", UNITS_DAYS, 1440 * kMinute},
    /* 4 */ {90 * kMinute, nullptr, -2, "90", UNITS_MINUTES, 90 * kMinute},
    /* 5 */ {64800 * kMinute, nullptr, -2, "45", UNITS_DAYS, 64800 * kMinute},
    /* 6 */ {65535 * kMinute, nullptr, -2, "65535", UNITS_MINUTES, 65535 * kMinute},
    // Switching units converts, truncating, and clamps.
    /* 7 */ {90 * kMinute, nullptr, UNITS_HOURS, "1", UNITS_HOURS, 60 * kMinute},
    /* 8 */ {120 * kMinute, nullptr, UNITS_MINUTES, "120", UNITS_MINUTES, 120 * kMinute},
    /* 9 */ {100 * 60 * kMinute, nullptr, UNITS_DAYS, "4", UNITS_DAYS, 4 * 1440 * kMinute},
    /* 10 */ {3 * 1440 * kMinute, nullptr, UNITS_HOURS, "72", UNITS_HOURS, 72 * 60 * kMinute},
    /* 11 */ {30 * kMinute, nullptr, UNITS_DAYS, "1", UNITS_DAYS, 1440 * kMinute},
    // No selection: the unit is chosen from the interval again.
    /* 12 */ {180 * kMinute, nullptr, -1, "3", UNITS_HOURS, 180 * kMinute},
    // Entries read as the Part's parser reads them, clamped to the unit.
    /* 13 */ {30 * kMinute, "0", -2, "0", UNITS_MINUTES, kMinute},
    /* 14 */ {30 * kMinute, "", -2, "", UNITS_MINUTES, kMinute},
    /* 15 */ {30 * kMinute, "abc", -2, "abc", UNITS_MINUTES, kMinute},
    /* 16 */ {30 * kMinute, "-5", -2, "-5", UNITS_MINUTES, 65535 * kMinute},
    /* 17 */ {30 * kMinute, "99999", -2, "99999", UNITS_MINUTES, 65535 * kMinute},
    /* 18 */ {30 * kMinute, "12ab", -2, "12ab", UNITS_MINUTES, 12 * kMinute},
    /* 19 */ {30 * kMinute, "- 5", -2, "- 5", UNITS_MINUTES, kMinute},
    /* 20 */ {2 * 1440 * kMinute, "46", -2, "46", UNITS_DAYS, 45 * 1440 * kMinute},
    /* 21 */ {2 * 60 * kMinute, "1093", -2, "1093", UNITS_HOURS, 1092 * 60 * kMinute},
    // A typed count converts when the unit changes.
    /* 22 */ {30 * kMinute, "150", UNITS_HOURS, "2", UNITS_HOURS, 120 * kMinute},
};

TEST_F(ProgramTest, IntervalEntryTable)
{
    create_main_window();
    bool checked = false;
    front_end.script_event(0, [&checked] {
        ASSERT_NE(theSettingsDlg, nullptr);
        const HWND hDlg = theSettingsDlg->hDlg;
        for (std::size_t row = 0; row < std::size(kEntries); ++row) {
            const EntryCase& c = kEntries[row];
            theSettingsDlg->SetTime(c.ms, -1);
            if (c.typed)
                SetDlgItemText(hDlg, IDC_TIME, c.typed);
            if (c.picked != -2) {
                SendDlgItemMessage(hDlg, IDC_UNITS, CB_SETCURSEL, static_cast<WPARAM>(c.picked), 0);
                theSettingsDlg->ChangeUnits();
            }
            char shown[16];
            GetDlgItemText(hDlg, IDC_TIME, shown, sizeof shown);
            EXPECT_STREQ(shown, c.shown) << "row " << row;
            EXPECT_EQ(theSettingsDlg->units, c.unit) << "row " << row;
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_UNITS, CB_GETCURSEL, 0, 0), c.unit) << "row " << row;
            EXPECT_EQ(theSettingsDlg->GetTime(), c.read_back) << "row " << row;
        }
        PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
        checked = true;
    });
    SendMessage(main_window, WM_SYSCOMMAND, IDM_SETTINGS, 0);
    EXPECT_TRUE(checked);
    EXPECT_EQ(theSettingsDlg, nullptr);
}

}  // namespace
