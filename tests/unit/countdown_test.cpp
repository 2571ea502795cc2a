// The countdown: when a timer tick finds the wallpaper due, and the one timer
// that follows AutoChange.
#include <gtest/gtest.h>

#include "bmp_fixture.h"
#include "program_fixture.h"
#include "user/timer.h"

namespace {

using testing_support::ProgramTest;

struct DueCase {
    DWORD interval;
    DWORD last_change;
    DWORD now;
    bool due;
};

const DueCase kDue[] = {
    // Due once more than the interval less 25 s has passed.
    /* 0 */ {1800000, 1000, 1000 + 1775000, false},
    /* 1 */ {1800000, 1000, 1000 + 1775001, true},
    /* 2 */ {60000, 5000, 5000 + 35000, false},
    /* 3 */ {60000, 5000, 5000 + 35001, true},
    /* 4 */ {60000, 5000, 5000 + 60000, true},
    // The tick count wrapped: always due.
    /* 5 */ {1800000, 0xFFFFF000u, 0x10, true},
    // Below 25 s (a stored 0 minutes) the threshold wraps to nearly 2^32.
    /* 6 */ {0, 1000, 1000 + 3600000, false},
    /* 7 */ {0, 1000, 1000 + 4294942296u, false},
    /* 8 */ {0, 0xFFFFFF00u, 0x100, true},
    // The same tick as the last change is never due.
    /* 9 */ {60000, 7777, 7777, false},
};

TEST_F(ProgramTest, DueRuleTable)
{
    home.two_bitmaps();
    create_main_window();
    for (std::size_t row = 0; row < std::size(kDue); ++row) {
        theApp->autoInterval = kDue[row].interval;
        theApp->lastChangeTick = kDue[row].last_change;
        clock.set_ticks(kDue[row].now);
        const int before = front_end.wallpaper_changes();
        theApp->WMTimerTick(CHANGE_TIMER_ID, 0);
        EXPECT_EQ(front_end.wallpaper_changes() - before, kDue[row].due ? 1 : 0) << "row " << row;
        // A change restarts the countdown, a tick that is not due does not.
        EXPECT_EQ(theApp->lastChangeTick, kDue[row].due ? kDue[row].now : kDue[row].last_change) << "row " << row;
    }
}

TEST_F(ProgramTest, EveryMinuteTickChangesWithAOneMinuteInterval)
{
    home.two_bitmaps("[Tapestro]\nAutoInterval=1\n");
    create_main_window();
    pass(10 * 60000);
    EXPECT_EQ(front_end.wallpaper_changes(), 10);
}

TEST_F(ProgramTest, TheDefaultIntervalChangesEveryThirtyMinutes)
{
    home.two_bitmaps();
    create_main_window();
    pass(3 * 3600000);
    EXPECT_EQ(front_end.wallpaper_changes(), 6);
}

TEST_F(ProgramTest, IntervalZeroChangesOnlyWhenTheTickCountWraps)
{
    home.two_bitmaps("[Tapestro]\nAutoInterval=0\n");
    clock.set_ticks(0xFFFFFFFFu - 5 * 3600000u);  // five hours before the wrap
    create_main_window();
    pass(5 * 3600000 - 60000);
    EXPECT_EQ(front_end.wallpaper_changes(), 0);
    pass(2 * 60000);
    EXPECT_EQ(front_end.wallpaper_changes(), 1);
}

TEST_F(ProgramTest, AutoChangeOffThenOnLeavesExactlyOneTimer)
{
    home.two_bitmaps("[Tapestro]\nAutoChange=Off\n");
    create_main_window();
    EXPECT_EQ(theApp->timerId, 0);
    EXPECT_EQ(win16::running_timers(), 0);
    // A change request still changes without a timer.
    SendMessage(main_window, WM_RANDOMIZE, 0, 0);
    EXPECT_EQ(front_end.wallpaper_changes(), 1);

    for (int flip = 0; flip < 3; ++flip) {
        SendMessage(main_window, WM_UPDATEVALUES, 1, 1800000);
        SendMessage(main_window, WM_UPDATEVALUES, 1, 1800000);
        EXPECT_EQ(win16::running_timers(), 1);
        EXPECT_NE(theApp->timerId, 0);
        SendMessage(main_window, WM_UPDATEVALUES, 0, 1800000);
        EXPECT_EQ(win16::running_timers(), 0);
        EXPECT_EQ(theApp->timerId, 0);
    }
}

TEST_F(ProgramTest, TheSameIntervalAgainKeepsTheCountdownAnotherRestartsIt)
{
    home.two_bitmaps();
    create_main_window();
    const DWORD started = theApp->lastChangeTick;
    clock.advance(600000);
    SendMessage(main_window, WM_UPDATEVALUES, 1, 1800000);
    EXPECT_EQ(theApp->lastChangeTick, started);
    SendMessage(main_window, WM_UPDATEVALUES, 1, 3600000);
    EXPECT_EQ(theApp->lastChangeTick, clock.ticks());
    EXPECT_EQ(theApp->autoInterval, 3600000u);
    EXPECT_FALSE(std::filesystem::exists(home.profile()) && profile().find("Tapestro") != std::string::npos);
}

TEST_F(ProgramTest, SwitchingOnAfterALongPauseChangesOnTheFirstTick)
{
    home.two_bitmaps("[Tapestro]\nAutoChange=Off\n");
    create_main_window();
    pass(2 * 3600000);
    SendMessage(main_window, WM_UPDATEVALUES, 1, 1800000);
    pass(60000);
    EXPECT_EQ(front_end.wallpaper_changes(), 1);
}

TEST_F(ProgramTest, ATimerRefusedAsksRetryOrCancel)
{
    home.two_bitmaps();
    testing_support::TimerHog hog;
    // Retry at once, then again after a second, meanwhile a timer is free.
    front_end.script_answers({{IDRETRY}, {IDRETRY, 1000}});
    front_end.script_event(500, [&hog] { hog.give_back(1); });
    create_main_window();
    ASSERT_EQ(front_end.shown_boxes().size(), 2u);
    EXPECT_EQ(front_end.shown_boxes()[0].text, "Cannot allocate timer!");
    EXPECT_EQ(front_end.shown_boxes()[0].caption, "Tapestro");
    EXPECT_EQ(front_end.shown_boxes()[0].style, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(theApp->timerId, CHANGE_TIMER_ID);
}

TEST_F(ProgramTest, GivingUpOnTheTimerKeepsAutoChangeOn)
{
    home.two_bitmaps();
    testing_support::TimerHog hog;
    const int hogged = win16::running_timers();
    front_end.script_answers({{IDCANCEL}});
    create_main_window();
    EXPECT_EQ(theApp->timerId, 0);
    EXPECT_EQ(theApp->autoChange, 1);
    EXPECT_EQ(win16::running_timers(), hogged);
}

TEST_F(ProgramTest, RequestsDuringTheTimerBoxWaitForTheApplication)
{
    home.two_bitmaps();
    testing_support::TimerHog hog;
    // The box stays up for a minute; meanwhile a second copy asks for a change
    // and the desktop announces a new wallpaper, and a timer becomes free.
    front_end.script_answers({{IDCANCEL, 60000}});
    front_end.script_event(1000, [] { PostMessage(FindWindow("Tapestro", nullptr), WM_RANDOMIZE, 0, 0); });
    front_end.script_event(1000, [this] {
        WriteProfileString("Desktop", "wallpaper", "C:\\PICS\\B.BMP");
        SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
    });
    front_end.script_event(1000, [&hog] { hog.give_back(1); });
    create_main_window();
    ASSERT_NE(theApp, nullptr);
    EXPECT_EQ(front_end.wallpaper_changes(), 0);
    pump();
    // The change happened after the announcement was taken in: from B to A.
    EXPECT_EQ(front_end.wallpaper_changes(), 1);
    EXPECT_EQ(wallpaper(), "C:\\PICS\\A.BMP");
}

TEST_F(ProgramTest, TicksWhileATimerChangesBoxIsUpDoNotOpenMoreBoxes)
{
    home.write_file("pics/ONLY.BMP", testing_support::solid_bmp(1, 1, 0));
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\PICS\\ONLY.BMP\n[Tapestro]\nAutoInterval=1\n");
    create_main_window();
    // The first "ONE bitmap" box is answered after ten minutes of ticks.
    front_end.script_answers({{IDOK, 10 * 60000}});
    pass(60000);
    EXPECT_EQ(front_end.shown_boxes().size(), 1u);
    pass(60000);
    EXPECT_EQ(front_end.shown_boxes().size(), 2u);
}

}  // namespace
