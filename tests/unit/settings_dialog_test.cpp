// The settings dialog driven as a user drives it: clicks and keys through the
// dialog's own loop, on the scripted headless front end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "pictures/jpeg_png_readers.h"
#include "program_fixture.h"
#include "settings/interval.h"
#include "settings/settings_dlg.h"
#include "tapestro/resource_ids.h"
#include "user/input.h"

namespace {

using testing_support::ProgramTest;
using testing_support::read_file;
namespace input = win16::input;

// Runs the modal dialog from inside its own loop. Each step is a scripted event that the loop
// reaches in turn, and steps_run counts those that were carried out, so a dialog that ends too
// early or too late is noticed.
class SettingsDialogTest : public ProgramTest {
protected:
    // Opens the dialog from the system menu and runs the steps, one scripted
    // event each, while it is up; the last step must end it.
    void with_dialog(std::initializer_list<std::function<void(HWND)>> steps)
    {
        // Tests fill the home before they call this, because the window and the dialog show what
        // the profile holds at that time.
        create_main_window();
        // All steps are queued before the dialog opens, since the SendMessage below comes back
        // only once it has closed. The event keeps its own copy of the step.
        for (const auto& step : steps)
            front_end.script_event(1, [this, step] {
                // A failed ASSERT leaves only this lambda. The step is then not counted, and the
                // comparison of steps_run below fails as well.
                ASSERT_NE(theSettingsDlg, nullptr) << "the dialog is not up";
                step(theSettingsDlg->hDlg);
                ++steps_run;
            });
        SendMessage(main_window, WM_SYSCOMMAND, IDM_SETTINGS, 0);
        EXPECT_EQ(steps_run, static_cast<int>(steps.size()));
        EXPECT_EQ(theSettingsDlg, nullptr);
        EXPECT_EQ(theApp->hSettingsDlg, 0);
        // The owner is disabled while the dialog is up; left that way, the main window would take
        // no more input.
        EXPECT_TRUE(IsWindowEnabled(main_window));
    }

    static std::string text_of(HWND hDlg, int id)
    {
        char text[80];
        GetDlgItemText(hDlg, id, text, sizeof text);
        return text;
    }

    static void click(HWND hDlg, int id) { input::click(GetDlgItem(hDlg, id)); }

    // Counts across calls, while with_dialog compares it with the steps of one call. A test that
    // opens the dialog in a loop must set it back to 0 each time.
    int steps_run = 0;
};

TEST_F(SettingsDialogTest, OffDisablesTheIntervalOnEnablesItAndOkHandsTheValuesToMemoryOnly)
{
    home.two_bitmaps("[Tapestro]\nAutoChange=Off\nAutoInterval=90\n");
    // Kept to show at the end that OK leaves the file as it was, byte for byte.
    const std::string stored = read_file(home.profile());
    with_dialog({
        [](HWND hDlg) {
            EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_OFF), 1u);
            EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_ON), 0u);
            for (int id : {IDC_TIMELABEL, IDC_TIME, IDC_UNITS})
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, id))) << id;
            EXPECT_EQ(text_of(hDlg, IDC_TIME), "90");
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_UNITS, CB_GETCURSEL, 0, 0), UNITS_MINUTES);
            EXPECT_EQ(text_of(hDlg, IDC_PAPERNAME), "A.BMP");
            EXPECT_FALSE(IsWindowEnabled(GetParent(hDlg)));  // the owner, while the dialog is up
            // What the click does is checked in the next step, after the dialog's loop has had its
            // turn.
            click(hDlg, IDC_ON);
        },
        [](HWND hDlg) {
            EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_ON), 1u);
            EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_OFF), 0u);
            for (int id : {IDC_TIMELABEL, IDC_TIME, IDC_UNITS})
                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, id))) << id;
            // The unit list, from the keyboard: minutes to hours converts 90 to 1.
            SetFocus(GetDlgItem(hDlg, IDC_UNITS));
            input::press_key(VK_DOWN);
        },
        [](HWND hDlg) {
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_UNITS, CB_GETCURSEL, 0, 0), UNITS_HOURS);
            EXPECT_EQ(text_of(hDlg, IDC_TIME), "1");
            input::press_key(VK_RETURN);  // no default button: Enter is OK
        },
    });
    EXPECT_EQ(theApp->autoChange, 1);
    // One hour is 60 * 60000 = 3600000 ms. The change of unit cut 90 minutes to 1 hour, and the 30
    // minutes left over do not come back with OK.
    EXPECT_EQ(theApp->autoInterval, 3600000u);
    EXPECT_EQ(read_file(home.profile()), stored);
}

TEST_F(SettingsDialogTest, OkWithOffStillSendsTheIntervalShown)
{
    home.two_bitmaps();
    with_dialog({
        [](HWND hDlg) {
            click(hDlg, IDC_OFF);
            // Off disables the time field for the user, but setting its text from code is not
            // input and still works.
            SetDlgItemText(hDlg, IDC_TIME, "45");
        },
        [](HWND hDlg) { click(hDlg, IDOK); },
    });
    EXPECT_EQ(theApp->autoChange, 0);
    // With the change switched off no timer may be left running, although the new interval is
    // stored.
    EXPECT_EQ(theApp->timerId, 0);
    EXPECT_EQ(theApp->autoInterval, 45u * 60000u);
}

TEST_F(SettingsDialogTest, CancelAndEscapeSendNothing)
{
    for (const int way : {0, 1}) {
        home.two_bitmaps();
        with_dialog({
            [](HWND hDlg) {
                // Both settings are altered in the dialog, so a value that slipped through on
                // either way out would show in theApp.
                click(hDlg, IDC_OFF);
                SetDlgItemText(hDlg, IDC_TIME, "5");
            },
            [way](HWND hDlg) {
                if (way == 0)
                    click(hDlg, IDCANCEL);
                else
                    input::press_key(VK_ESCAPE);
            },
        });
        // The values are those from before the dialog: on, and 1800000 ms, which is 30 minutes.
        EXPECT_EQ(theApp->autoChange, 1) << "way " << way;
        EXPECT_EQ(theApp->autoInterval, 1800000u) << "way " << way;
        // The second way needs a program that starts afresh and a step count from 0, or
        // with_dialog would count 4 steps where it expects 2.
        forget_program();
        steps_run = 0;
    }
}

TEST_F(SettingsDialogTest, RandomizeChangesAtOnceAndTheNameFollows)
{
    // With just two bitmaps, a change that must pick another picture has one outcome: A gives B,
    // and B gives A. That makes the random choice predictable here.
    home.two_bitmaps();
    with_dialog({
        [](HWND hDlg) { click(hDlg, IDC_RANDOMIZE); },
        [this](HWND hDlg) {
            EXPECT_EQ(wallpaper(), "C:\\PICS\\B.BMP");
            EXPECT_EQ(text_of(hDlg, IDC_PAPERNAME), "B.BMP");
            // Alt with the underlined letter works the same button.
            input::press_key('R', input::alt);
        },
        [this](HWND hDlg) {
            EXPECT_EQ(wallpaper(), "C:\\PICS\\A.BMP");
            EXPECT_EQ(text_of(hDlg, IDC_PAPERNAME), "A.BMP");
            input::press_key(VK_ESCAPE);
        },
    });
    // Two changes for two uses of the button: leaving with Escape neither undoes the last one nor
    // sets the wallpaper again.
    EXPECT_EQ(front_end.wallpaper_changes(), 2);
}

// One visit to the Open dialog: the wallpaper before it, the user's answer, the directory the
// dialog must start in and the wallpaper after it.
struct BrowseCase {
    const char* wallpaper;
    std::optional<std::string> answer;  // what the user picks; nothing: Cancel
    const char* initial_dir;
    const char* afterwards;
};

const BrowseCase kBrowses[] = {
    /* 0 */ {"C:\\PICS\\A.BMP", "C:\\PICS\\B.BMP", "C:\\PICS", "C:\\PICS\\B.BMP"},
    // A name typed by hand with another extension changes nothing.
    /* 1 */ {"C:\\PICS\\A.BMP", "C:\\PICS\\X.TXT", "C:\\PICS", "C:\\PICS\\A.BMP"},
    /* 2 */ {"C:\\PICS\\A.BMP", std::nullopt, "C:\\PICS", "C:\\PICS\\A.BMP"},
    // A wallpaper without a directory gives an empty initial directory, so
    // the Open dialog starts in the current one (the home, C:\).
    /* 3 */ {"A.BMP", std::nullopt, "C:\\", "A.BMP"},
};

TEST_F(SettingsDialogTest, BrowseOffersBitmapsAndTakesOnlyOne)
{
    for (std::size_t row = 0; row < std::size(kBrowses); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        home.two_bitmaps();
        // The file exists, so row 1 is turned down for its extension and not because nothing is
        // there.
        home.write_file("pics/X.TXT", "not a bitmap");
        home.write_file("A.BMP", testing_support::read_file(home.home() / "pics/A.BMP"));
        // Must follow two_bitmaps, so that the row's wallpaper is the one in the profile, and come
        // before the dialog reads it.
        WriteProfileString("Desktop", "wallpaper", kBrowses[row].wallpaper);
        front_end.script_open_files({kBrowses[row].answer});
        with_dialog({
            [](HWND hDlg) { click(hDlg, IDC_BROWSE); },
            [](HWND hDlg) { click(hDlg, IDCANCEL); },
        });
        // An ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(front_end.open_requests().empty());
        const win16::OpenFileRequest& request = front_end.open_requests().back();
        EXPECT_EQ(request.title, "Wallpaper Bitmap");
        EXPECT_EQ(request.directory, kBrowses[row].initial_dir);
        EXPECT_EQ(request.name, "*.bmp");
        EXPECT_EQ(request.default_extension, "BMP");
        EXPECT_EQ(request.flags, static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY));
        ASSERT_EQ(request.filters.size(), 1u);
        EXPECT_EQ(request.filters[0].description, "Bitmap Files (*.BMP)");
        EXPECT_EQ(request.filters[0].pattern, "*.bmp");
        // The settings dialog was left with Cancel, yet row 0 expects B.BMP: a picture chosen
        // through Browse is set at once and Cancel does not take it back.
        EXPECT_EQ(wallpaper(), kBrowses[row].afterwards);
        forget_program();
        steps_run = 0;
    }
}

TEST_F(SettingsDialogTest, AHostNameInUtf8ReadsIn1252AndIsRecordedInUtf8)
{
    home.two_bitmaps();
    // The host's file name is UTF-8, where each accented letter takes two bytes, \xc3\xa9.
    home.write_file("pics/\xc3\xa9t\xc3\xa9 photo.bmp", read_file(home.home() / "pics/A.BMP"));
    // The program sees the short name in code page 1252, where that letter is the single byte
    // \xe9. The space is dropped, the first six characters stay and "~1" follows.
    front_end.script_open_files({"c:\\pics\\\xe9t\xe9pho~1.bmp"});
    with_dialog({
        [](HWND hDlg) { click(hDlg, IDC_BROWSE); },
        [](HWND hDlg) {
            EXPECT_EQ(text_of(hDlg, IDC_PAPERNAME), "\xc9T\xc9PHO~1.BMP");
            click(hDlg, IDCANCEL);
        },
    });
    EXPECT_EQ(front_end.wallpaper_changes(), 1);
    EXPECT_EQ(wallpaper(), "C:\\PICS\\\xc9T\xc9PHO~1.BMP");
    // Upper-casing turns \xe9 into \xc9 inside the program; written to the profile, that letter
    // becomes the UTF-8 pair \xc3\x89.
    EXPECT_NE(profile().find("wallpaper=C:\\PICS\\\xc3\x89T\xc3\x89PHO~1.BMP"), std::string::npos) << profile();
}

// With other pictures listed, the Open dialog offers them beside bitmaps and
// a JPEG chosen there becomes the wallpaper; with the default it does not.
TEST_F(SettingsDialogTest, BrowseOffersThePicturesTheProfileLists)
{
    // The readers are installed for the whole process, so they are taken out again after the loop.
    win16::install_picture_readers(&win16::jpeg_png_readers());
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "default");
        home.two_bitmaps(listed ? "[Tapestro]\nPictures=BMP JPG PNG\n" : "");
        // The picture is made by ImageMagick's convert command, which the machine running the test
        // must have. A command that fails ends the test here.
        const std::string command = "convert -size 8x6 xc:'#336699' '" + (home.home() / "pics/PHOTO.JPG").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        front_end.script_open_files({"C:\\PICS\\PHOTO.JPG"});
        with_dialog({
            [](HWND hDlg) { click(hDlg, IDC_BROWSE); },
            [](HWND hDlg) { click(hDlg, IDCANCEL); },
        });
        ASSERT_FALSE(front_end.open_requests().empty());
        const win16::OpenFileRequest& request = front_end.open_requests().back();
        ASSERT_EQ(request.filters.size(), listed ? 2u : 1u);
        EXPECT_EQ(request.filters[0].description, "Bitmap Files (*.BMP)");
        EXPECT_EQ(request.filter_index, 0);
        if (listed) {
            EXPECT_EQ(request.filters[1].description, "Pictures");
            // The pattern follows the order of the profile's list, in lower case, with semicolons
            // between.
            EXPECT_EQ(request.filters[1].pattern, "*.bmp;*.jpg;*.png");
        }
        // The user picks the same file both times; only the Pictures line in the profile decides
        // whether it is taken.
        EXPECT_EQ(wallpaper(), listed ? "C:\\PICS\\PHOTO.JPG" : "C:\\PICS\\A.BMP");
        forget_program();
        steps_run = 0;
    }
    win16::install_picture_readers(nullptr);
}

TEST_F(SettingsDialogTest, HelpAsksTheMainWindowForTheHelpIndex)
{
    home.two_bitmaps();
    with_dialog({
        [](HWND hDlg) { click(hDlg, IDC_HELPBTN); },
        [](HWND hDlg) { click(hDlg, IDCANCEL); },
    });
    ASSERT_FALSE(front_end.help_requests().empty());
    EXPECT_EQ(front_end.help_requests()[0].command, HELP_INDEX);
    EXPECT_EQ(theApp->helpUsed, 1);
}

TEST_F(SettingsDialogTest, ASecondRequestWhileItIsUpOpensNothingAndForgetsTheDialog)
{
    home.two_bitmaps();
    with_dialog({
        [this](HWND) {
            // Sent from inside the first dialog's loop. The handle in theApp is cleared, but
            // theSettingsDlg still stands, as the next step needs it.
            SendMessage(main_window, WM_SYSCOMMAND, IDM_SETTINGS, 0);
            EXPECT_EQ(theApp->hSettingsDlg, 0);
            // So a change is no longer announced to the dialog.
            SendMessage(main_window, WM_RANDOMIZE, 0, 0);
        },
        [](HWND hDlg) {
            // The name is now out of date: the wallpaper has gone on to B.BMP, as checked at the
            // end, without the dialog being told.
            EXPECT_EQ(text_of(hDlg, IDC_PAPERNAME), "A.BMP");
            click(hDlg, IDCANCEL);
        },
    });
    EXPECT_EQ(wallpaper(), "C:\\PICS\\B.BMP");
}

}  // namespace
