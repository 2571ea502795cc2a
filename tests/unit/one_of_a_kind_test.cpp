// Requests that arrive while the program waits in a modal window: none opens
// a second window of the same kind, so a flood from another program neither
// nests loops nor piles up boxes. And settings chosen with OK stay until a
// change made elsewhere replaces them.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "bmp_fixture.h"
#include "program_fixture.h"
#include "tapestro/dialogs.h"
#include "tapestro/resource_ids.h"
#include "user/dialog.h"
#include "user/window_table.h"

namespace {

using testing_support::ProgramTest;

// Large enough that a box or window opened per request would show at once in the counts, which are
// expected to stay at one.
constexpr int kFlood = 500;

std::vector<HWND> open_dialogs()
{
    std::vector<HWND> dialogs;
    for (HWND hwnd : win16::top_level_windows())
        if (win16::find_window(hwnd)->class_name == win16::dialog_class_name)
            dialogs.push_back(hwnd);
    return dialogs;
}

// Asks for a change to path, as the settings dialog does.
void change_paper(HWND hWnd, const char* path)
{
    // SendMessage returns only after the handler has run, so a pointer to this local array is good
    // for the whole call; a posted message would outlive it. The path must fit in 79 characters
    // and its terminator.
    char buffer[80];
    lstrcpy(buffer, path);
    SendMessage(hWnd, WM_CHANGEPAPER, 0, reinterpret_cast<LPARAM>(buffer));
}

void post_many(HWND hWnd, UINT message, WPARAM wParam = 0)
{
    // Posting only queues the requests. They are handled when the modal loop of the open window
    // next fetches messages, which is the situation under test.
    for (int i = 0; i < kFlood; ++i)
        PostMessage(hWnd, message, wParam, 0);
}

TEST_F(ProgramTest, RequestsWhileAChangesBoxIsUpStartNoOtherChange)
{
    // The only bitmap is also the current wallpaper, so a random change has nothing else to pick
    // and answers with the box that the flood then meets.
    home.write_file("pics/ONLY.BMP", testing_support::solid_bmp(1, 1, 0));
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\PICS\\ONLY.BMP\n");
    create_main_window();
    // The answer is due at 60000 and the event at 1000, so the requests arrive well before the box
    // closes.
    front_end.script_answers({{IDOK, 60000}});
    front_end.script_event(1000, [this] {
        post_many(main_window, WM_RANDOMIZE);
        post_many(main_window, WM_QUERYOPEN);
        post_many(main_window, WM_SYSCOMMAND, SC_RESTORE);
        change_paper(main_window, "C:\\PICS\\ONLY.BMP");
    });
    // This call does not return until the box has been answered, so the checks below see the state
    // after the flood.
    SendMessage(main_window, WM_RANDOMIZE, 0, 0);
    ASSERT_EQ(front_end.shown_boxes().size(), 1u);
    EXPECT_EQ(front_end.shown_boxes()[0].text, "There is only ONE bitmap to randomly choose from in directory C:\\PICS\\");
    // Zero covers the change_paper sent from inside the event too. The same call made after the
    // box has closed raises the count to 1, which shows that the earlier one was turned away and
    // not simply ineffective.
    EXPECT_EQ(front_end.wallpaper_changes(), 0);
    // Once it is answered a request works again.
    change_paper(main_window, "C:\\PICS\\ONLY.BMP");
    EXPECT_EQ(front_end.wallpaper_changes(), 1);
}

TEST_F(ProgramTest, ASecondAboutOrSettingsRequestBringsTheOpenOneToTheFront)
{
    home.two_bitmaps();
    create_main_window();
    // Another program's window, active while the requests come.
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Elsewhere";
    RegisterClass(&wc);
    const HWND elsewhere = CreateWindow("Elsewhere", "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
    for (WPARAM command : {IDM_ABOUT, IDM_SETTINGS}) {
        // Both locals are captured by reference. That works because the events run inside the
        // SendMessage below, before this round of the loop ends.
        std::size_t dialogs_seen = 0;
        bool in_front = false;
        // The first event takes activation away from the dialog before it floods. Without that the
        // dialog would be active merely because it had just opened, and in_front would prove
        // nothing about the repeated requests.
        front_end.script_event(0, [&] {
            SetActiveWindow(elsewhere);
            post_many(main_window, WM_SYSCOMMAND, command);
        });
        front_end.script_event(1, [&] {
            const std::vector<HWND> dialogs = open_dialogs();
            dialogs_seen = dialogs.size();
            const HWND open = dialogs.empty() ? 0 : dialogs.front();
            in_front = open && GetActiveWindow() == open;
            // Cancelling the dialog lets the outer SendMessage return; the loop can then check
            // that no dialog is left before it tries the next command.
            SendMessage(open, WM_COMMAND, IDCANCEL, 0);
        });
        SendMessage(main_window, WM_SYSCOMMAND, command, 0);
        EXPECT_EQ(dialogs_seen, 1u) << command;
        EXPECT_TRUE(in_front) << command;
        EXPECT_TRUE(open_dialogs().empty()) << command;
    }
    DestroyWindow(elsewhere);
    UnregisterClass("Elsewhere", 0);
    EXPECT_EQ(hLogoBitmap, 0);
    EXPECT_EQ(hAboutDlg, 0);
}

TEST_F(ProgramTest, RequestsWhileTheProgramsOwnBoxesAreUpOpenNoOther)
{
    home.two_bitmaps();
    create_main_window();
    // Settings chosen but not saved, and a profile that cannot be written.
    SendMessage(main_window, WM_UPDATEVALUES, 0, 5 * 60000);
    // A directory under the profile's name makes writing the file fail, so the save request ends
    // in a box that stays up for the flood.
    std::filesystem::remove(home.profile());
    std::filesystem::create_directories(home.profile());

    front_end.script_answers({{IDOK, 5000}});
    front_end.script_event(1000, [this] { post_many(main_window, WM_SYSCOMMAND, IDM_SAVESETUP); });
    SendMessage(main_window, WM_SYSCOMMAND, IDM_SAVESETUP, 0);
    EXPECT_EQ(front_end.shown_boxes().size(), 1u);

    // IDCANCEL answers the question about unsaved settings by staying, so the main window must
    // still exist at the end. The list of shown boxes keeps growing through the test: one from the
    // failed save and one from here make two.
    front_end.script_answers({{IDCANCEL, 5000}});
    front_end.script_event(1000, [this] { post_many(main_window, WM_CLOSE); });
    SendMessage(main_window, WM_CLOSE, 0, 0);
    ASSERT_EQ(front_end.shown_boxes().size(), 2u);
    EXPECT_EQ(front_end.shown_boxes()[1].caption, "Settings Have Changed");
    EXPECT_TRUE(IsWindow(main_window));
}

TEST_F(ProgramTest, AnnouncementsWhileTheTimerBoxIsUpOpenNoOther)
{
    home.two_bitmaps();
    create_main_window();
    SendMessage(main_window, WM_UPDATEVALUES, 0, 30 * 60000);
    testing_support::TimerHog hog;
    front_end.script_answers({{IDCANCEL, 5000}});
    // These are sent, not posted, so each announcement is handled in full before the next, all
    // while the timer box waits for its answer at 5000.
    front_end.script_event(1000, [] {
        for (int i = 0; i < kFlood; ++i)
            SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
    });
    SendMessage(main_window, WM_UPDATEVALUES, 1, 30 * 60000);
    EXPECT_EQ(front_end.shown_boxes().size(), 1u);
    // No timer is running after the box is cancelled, so the id must be 0.
    EXPECT_EQ(theApp->timerId, 0);
}

// The mend of lost settings: the program's own announcement of a new
// wallpaper used to read [Tapestro] again and undo what OK had set.
TEST_F(ProgramTest, SettingsChosenWithOkSurviveAChangeAndAreAskedAboutAndSaved)
{
    home.two_bitmaps("[Tapestro]\nAutoChange=On\nAutoInterval=30\n");
    create_main_window();
    // wParam carries AutoChange and lParam the interval in milliseconds: 0 and 5 * 60000 mean Off
    // and 5 minutes, which the profile stores as AutoInterval=5.
    SendMessage(main_window, WM_UPDATEVALUES, 0, 5 * 60000);
    // The profile still says On and 30 here. Reading it again during the announcement would show
    // below as autoChange set and an interval of 30 * 60000.
    SendMessage(main_window, WM_RANDOMIZE, 0, 0);
    EXPECT_EQ(wallpaper(), "C:\\PICS\\B.BMP");
    EXPECT_EQ(theApp->autoChange, 0);
    EXPECT_EQ(theApp->autoInterval, 5u * 60000);

    front_end.script_answers({{IDYES}});
    SendMessage(main_window, WM_CLOSE, 0, 0);
    ASSERT_EQ(front_end.shown_boxes().size(), 1u);
    EXPECT_EQ(front_end.shown_boxes()[0].text, "Save Tapestro settings?\n\n   AutoChange: Off\n   AutoInterval: 5 mins");
    EXPECT_FALSE(IsWindow(main_window));
    EXPECT_NE(profile().find("AutoChange=Off"), std::string::npos) << profile();
    // The newline is part of the search so that a value such as 50 does not pass for 5.
    EXPECT_NE(profile().find("AutoInterval=5\n"), std::string::npos) << profile();
}

TEST_F(ProgramTest, SettingsChangedElsewhereAreStillFollowed)
{
    home.two_bitmaps("[Tapestro]\nAutoChange=On\nAutoInterval=30\n");
    create_main_window();
    SendMessage(main_window, WM_UPDATEVALUES, 1, 5 * 60000);
    // The stored interval goes from 30 to 7 behind the program's back, so the announcement must
    // replace the unsaved 5 with 7.
    WriteProfileString("Tapestro", "AutoInterval", "7");
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
    EXPECT_EQ(theApp->autoInterval, 7u * 60000);
    // Saved here, then announced: nothing differs from what we wrote.
    SendMessage(main_window, WM_UPDATEVALUES, 1, 9 * 60000);
    SendMessage(main_window, WM_SYSCOMMAND, IDM_SAVESETUP, 0);
    // The profile holds the saved 9 while the program holds 12. As the file still matches what the
    // program last wrote, the announcement must leave the 12 alone.
    SendMessage(main_window, WM_UPDATEVALUES, 0, 12 * 60000);
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
    EXPECT_EQ(theApp->autoInterval, 12u * 60000);
    EXPECT_EQ(theApp->autoChange, 0);
}

}  // namespace
