// WinMain and the main window, message by message.
#include <gtest/gtest.h>

#include <span>

#include "message_recorder.h"
#include "shell/drop.h"
#include "program_fixture.h"
#include "user/input.h"
#include "user/menu.h"

namespace {

using testing_support::ExpectedMessage;
using testing_support::MessageRecorder;
using testing_support::ProgramTest;
using win16::Delivery;
namespace input = win16::input;

// The window is looked up by class name when the call runs, so a scripted event can use this
// before any handle is known to the test. Posting leaves the message in the queue for the
// program's own loop, which is why the expected tables list WM_CLOSE as posted.
void post_to_main_window(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    PostMessage(FindWindow("Tapestro", nullptr), message, wParam, lParam);
}

// WinMain(SW_SHOWNORMAL), then WM_CLOSE with unchanged settings
constexpr ExpectedMessage kNormalStart[] = {
    {.window = "Tapestro", .message = WM_CREATE},
    {.window = "Tapestro", .message = WM_RANDOMIZE},
    {.window = "Tapestro", .message = WM_WININICHANGE},
    {.window = "Tapestro", .message = WM_CLOSE, .delivery = Delivery::posted},
    {.window = "Tapestro", .message = WM_DESTROY},
};

TEST_F(ProgramTest, ANormalStartChangesAtOnceAndClosingAsksNothing)
{
    home.two_bitmaps();
    // The close is scripted before the run because run_win_main comes back only when the program
    // has ended; with nothing to close the window, the test would not get past that call.
    front_end.script_event(0, [] { post_to_main_window(WM_CLOSE); });
    // Made before run_win_main so that WM_CREATE, the first row expected, is already recorded.
    MessageRecorder recorder;
    EXPECT_EQ(run_win_main(SW_SHOWNORMAL), 0);
    recorder.expect(kNormalStart);
    // The home starts with A.BMP as the wallpaper, so finding B.BMP shows that exactly this start
    // made a change.
    EXPECT_EQ(wallpaper(), "C:\\PICS\\B.BMP");
    EXPECT_TRUE(front_end.shown_boxes().empty());
}

// WinMain(SW_SHOWMINIMIZED), then WM_CLOSE
constexpr ExpectedMessage kMinimizedStart[] = {
    {.window = "Tapestro", .message = WM_CREATE},
    {.window = "Tapestro", .message = WM_CLOSE, .delivery = Delivery::posted},
    {.window = "Tapestro", .message = WM_DESTROY},
};

TEST_F(ProgramTest, AnyOtherStartDoesNotChange)
{
    // Even a maximized or hidden start gives the minimized sequence: no WM_RANDOMIZE and no
    // WM_WININICHANGE between creation and close.
    for (int show : {SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE, SW_HIDE}) {
        // Set up anew in each pass, so that A.BMP is the wallpaper whatever the pass before did.
        home.two_bitmaps();
        front_end.script_event(0, [] { post_to_main_window(WM_CLOSE); });
        MessageRecorder recorder;
        EXPECT_EQ(run_win_main(show), 0);
        recorder.expect(kMinimizedStart);
        EXPECT_EQ(wallpaper(), "C:\\PICS\\A.BMP") << "show " << show;
        // WinMain runs several times in this one process, so what one run leaves behind is dropped
        // before the next begins.
        forget_program();
    }
}

// WinMain(SW_SHOWMINIMIZED), then PostMessage(main_window, WM_SYSCOMMAND,
// SC_RESTORE, 0) as a double click on the icon posts it, then WM_CLOSE
constexpr ExpectedMessage kRestoreIcon[] = {
    {.window = "Tapestro", .message = WM_CREATE},
    {.window = "Tapestro", .message = WM_SYSCOMMAND, .delivery = Delivery::posted, .wParam = SC_RESTORE},
    {.window = "Tapestro", .message = WM_QUERYOPEN, .def_window_proc = true},
    {.window = "Tapestro", .message = WM_WININICHANGE},
    {.marker = "still an icon"},
    {.window = "Tapestro", .message = WM_CLOSE, .delivery = Delivery::posted},
    {.window = "Tapestro", .message = WM_DESTROY},
};

// WinMain(SW_SHOWMINIMIZED), then PostMessage(main_window, WM_SYSCOMMAND,
// SC_MAXIMIZE, 0), then WM_CLOSE
constexpr ExpectedMessage kMaximizeIcon[] = {
    {.window = "Tapestro", .message = WM_CREATE},
    {.window = "Tapestro", .message = WM_SYSCOMMAND, .delivery = Delivery::posted, .wParam = SC_MAXIMIZE},
    {.window = "Tapestro", .message = WM_QUERYOPEN, .def_window_proc = true},
    {.window = "Tapestro", .message = WM_WININICHANGE},
    {.marker = "still an icon"},
    {.window = "Tapestro", .message = WM_CLOSE, .delivery = Delivery::posted},
    {.window = "Tapestro", .message = WM_DESTROY},
};

// A command posted to the icon and the messages it should cause. The span only refers to its
// table, which is safe to keep here because the tables have static lifetime.
struct OpenIconCase {
    WPARAM command;
    std::span<const ExpectedMessage> expected;
};

TEST_F(ProgramTest, RestoringOrMaximisingTheIconChangesTheWallpaperAndItStaysAnIcon)
{
    for (const OpenIconCase& row : {OpenIconCase {SC_RESTORE, kRestoreIcon}, OpenIconCase {SC_MAXIMIZE, kMaximizeIcon}}) {
        home.two_bitmaps();
        MessageRecorder recorder;
        // The row is captured by reference; this holds because the event runs inside run_win_main,
        // within the same pass of the loop.
        front_end.script_event(0, [&row] { post_to_main_window(WM_SYSCOMMAND, row.command); });
        front_end.script_event(1, [&recorder] {
            const HWND hWnd = FindWindow("Tapestro", nullptr);
            // The marker is recorded only while the window is still iconic. Had it opened, the
            // marker row would be missing from the recording and the comparison below would fail.
            if (IsIconic(hWnd))
                recorder.mark("still an icon");
            PostMessage(hWnd, WM_CLOSE, 0, 0);
        });
        run_win_main(SW_SHOWMINIMIZED);
        recorder.expect(row.expected);
        EXPECT_EQ(wallpaper(), "C:\\PICS\\B.BMP");
        forget_program();
    }
}

TEST_F(ProgramTest, TheSystemMenuCarriesTheProgramsCommands)
{
    create_main_window();
    const HMENU menu = GetSystemMenu(main_window, FALSE);
    // The grey states are read after this call, through the handle fetched above.
    win16::prepare_system_menu(main_window);
    std::vector<std::string> items;
    // Flattens the menu to one string per item, a separator becoming "-" and a greyed item gaining
    // " (grey)", so that order, text and state are compared in one go.
    for (const win16::MenuItem& item : *win16::menu_items(menu))
        items.push_back((item.flags & MF_SEPARATOR) ? "-"
                                                    : item.text + ((item.flags & MF_GRAYED) ? " (grey)" : ""));
    const std::vector<std::string> expected = {
        "&Randomize", "&Move", "&Size (grey)", "Mi&nimize (grey)", "Ma&ximize", "-", "&Close\tAlt+F4", "-",
        "S&witch To...\tCtrl+Esc (grey)", "-", "Se&ttings...", "Sa&ve Setup", "&About...", "&Help",
    };  // headless: no Task List
    EXPECT_EQ(items, expected);
    // The first item reads "&Randomize" but keeps the id SC_RESTORE, so choosing it sends the same
    // command as restoring the icon. Positions count separators: those at 5, 7 and 9 put Settings
    // at 10.
    EXPECT_EQ(GetMenuItemID(menu, 0), SC_RESTORE);
    EXPECT_EQ(GetMenuItemID(menu, 10), IDM_SETTINGS);
    EXPECT_EQ(GetMenuItemID(menu, 11), IDM_SAVESETUP);
    EXPECT_EQ(GetMenuItemID(menu, 12), IDM_ABOUT);
    EXPECT_EQ(GetMenuItemID(menu, 13), IDM_HELP);
}

TEST_F(ProgramTest, SystemCommands)
{
    home.two_bitmaps();
    create_main_window();
    theApp->autoChange = 0;
    // 90 * 60000 is 5400000 milliseconds; the profile holds minutes, so the save below must write
    // 90, and autoChange 0 as Off.
    theApp->autoInterval = 90 * 60000;

    SendMessage(main_window, WM_SYSCOMMAND, IDM_RANDOMIZE, 0);
    EXPECT_EQ(wallpaper(), "C:\\PICS\\B.BMP");
    SendMessage(main_window, WM_SYSCOMMAND, IDM_SAVESETUP, 0);
    EXPECT_NE(profile().find("[Tapestro]\nAutoChange=Off\nAutoInterval=90\n"), std::string::npos) << profile();
    SendMessage(main_window, WM_SYSCOMMAND, IDM_HELP, 0);
    ASSERT_EQ(front_end.help_requests().size(), 1u);
    EXPECT_EQ(front_end.help_requests()[0].file, "TAPESTRO.HLP");
    EXPECT_EQ(front_end.help_requests()[0].command, HELP_INDEX);
    EXPECT_EQ(theApp->helpUsed, 1);
    // Escape is scripted ahead because the dialog must already be gone, with hSettingsDlg back to
    // 0, when the SendMessage below returns.
    front_end.script_event(0, [] { input::press_key(VK_ESCAPE); });
    SendMessage(main_window, WM_SYSCOMMAND, IDM_SETTINGS, 0);
    EXPECT_EQ(theApp->hSettingsDlg, 0);

    // Close goes through the default processing to WM_CLOSE; help is told to quit.
    SendMessage(main_window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(main_window));
    ASSERT_EQ(front_end.help_requests().size(), 2u);
    EXPECT_EQ(front_end.help_requests()[1].command, HELP_QUIT);
}

TEST_F(ProgramTest, WinIniChangeReReadsTheSettingsAndTheWallpaper)
{
    home.two_bitmaps();
    create_main_window();
    // Changes the file behind the running program's back. AutoInterval=5 is in minutes and must
    // come back as 5 * 60000 = 300000 milliseconds; with AutoChange=Off no timer may be left.
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=c:\\pics\\b.bmp\n[Tapestro]\nAutoChange=Off\nAutoInterval=5\n");
    SendMessage(main_window, WM_WININICHANGE, 0, 0);
    EXPECT_EQ(theApp->autoChange, 0);
    EXPECT_EQ(theApp->autoInterval, 300000u);
    EXPECT_EQ(theApp->timerId, 0);
    // The changer knows B is current now, so the next change goes to A.
    SendMessage(main_window, WM_RANDOMIZE, 0, 0);
    EXPECT_EQ(wallpaper(), "C:\\PICS\\A.BMP");
}

TEST_F(ProgramTest, DroppedAndChosenFilesChangeAndRestartTheCountdown)
{
    home.two_bitmaps();
    create_main_window();
    // Time moves on first, so that a tick stored before the drop cannot pass for a restarted
    // countdown.
    clock.advance(5000);
    const HDROP drop = win16::make_drop({"C:\\PICS\\NOTES.TXT"});
    SendMessage(main_window, WM_DROPFILES, drop, 0);
    EXPECT_EQ(theApp->lastChangeTick, clock.ticks());  // restarted though nothing changed
    // Index 0xFFFF asks for the number of files, which was one before the drop was handled.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0);  // and the handle is freed
    EXPECT_EQ(wallpaper(), "C:\\PICS\\A.BMP");

    // The path is given in lower case and ends up in the profile in upper case. Its address
    // travels in lParam, so the message is sent and the buffer outlives its handling.
    char chosen[80] = "c:\\pics\\b.bmp";
    clock.advance(5000);
    SendMessage(main_window, WM_CHANGEPAPER, 0, reinterpret_cast<LPARAM>(chosen));
    EXPECT_EQ(wallpaper(), "C:\\PICS\\B.BMP");
    EXPECT_EQ(theApp->lastChangeTick, clock.ticks());
}

TEST_F(ProgramTest, ClosingWithChangedSettingsAsksAndCancelKeepsItRunning)
{
    home.two_bitmaps();
    front_end.script_event(0, [] {
        // Sent rather than posted, so the settings already differ from the saved ones when the
        // posted WM_CLOSE is handled.
        SendMessage(FindWindow("Tapestro", nullptr), WM_UPDATEVALUES, 0, 1800000);
        post_to_main_window(WM_CLOSE);
    });
    // Cancel answers the first close and leaves the window up, so a second close, answered No, is
    // needed to end the run. Two boxes shown prove that both were asked.
    front_end.script_event(1, [] { post_to_main_window(WM_CLOSE); });
    front_end.script_answers({{IDCANCEL}, {IDNO}});
    EXPECT_EQ(run_win_main(SW_SHOWMINIMIZED), 0);
    EXPECT_EQ(front_end.shown_boxes().size(), 2u);
    EXPECT_EQ(profile(), "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n");  // No writes nothing
}

TEST_F(ProgramTest, ASecondCopyAsksTheFirstForAChangeAndEnds)
{
    home.two_bitmaps();
    create_main_window();
    MessageRecorder recorder;
    // A nonzero previous instance makes WinMain take the second copy's path; the window made above
    // plays the first copy.
    EXPECT_EQ(run_win_main(SW_SHOWNORMAL, /*previous*/ 0x1000), 0);
    EXPECT_TRUE(recorder.messages().empty());  // the change waits in the queue
    // Lets the first copy handle the posted request; until then the wallpaper is unchanged.
    pump();
    EXPECT_EQ(wallpaper(), "C:\\PICS\\B.BMP");
}

TEST_F(ProgramTest, AWindowThatCannotBeMadeEndsWithAMessage)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Tapestro";
    RegisterClass(&wc);  // taken: WinMain's registration fails
    // No close is scripted, since WinMain must give up before its message loop; 1 tells this
    // failure from the 0 of an ordinary end.
    EXPECT_EQ(run_win_main(SW_SHOWNORMAL), 1);
    ASSERT_EQ(front_end.shown_boxes().size(), 1u);
    EXPECT_EQ(front_end.shown_boxes()[0].text, "Tapestro cannot create its window.");
}

}  // namespace
