// The program running in the test's own process on the scripted headless
// front end: a private home, a fake clock, and Tapestro's main window made as
// WinMain makes it.
#pragma once

#include <gtest/gtest.h>

#include "scripted_front_end.h"
#include "kernel/clock.h"
#include "tapestro/application.h"
#include "tapestro/tapestro.h"
#include "temp_home.h"

namespace testing_support {

// Takes every free timer with a window of its own, so that SetTimer fails as
// on a system out of timers, until it gives some back or goes.
class TimerHog {
public:
    TimerHog();
    ~TimerHog();
    TimerHog(const TimerHog&) = delete;
    TimerHog& operator=(const TimerHog&) = delete;

    void give_back(int count);

private:
    HWND m_window = 0;
    UINT m_next_id = 1;  // the lowest timer it still holds
};

class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(TempHome::Storage storage = TempHome::Storage::temporary_directory);
    ~ProgramTest() override;

    // Registers the class and creates the main window, which builds theApp.
    HWND create_main_window();
    // Runs WinMain to its end.
    int run_win_main(int show_command, HINSTANCE previous = 0);
    // Forgets the program that ran, so the next run starts afresh: its
    // window, its queue, its class and its Application, which the program
    // itself keeps to the end.
    void forget_program();
    // Handles every message that is ready, without waiting.
    void pump();
    // Lets fake time pass, handling timer ticks as they come.
    void pass(DWORD ms);

    std::string wallpaper() const;
    std::string profile() const { return read_file(home.profile()); }

    TempHome home;
    win16::FakeClock clock {1'000'000};
    ScriptedFrontEnd front_end {clock};
    HWND main_window = 0;
};

}  // namespace testing_support
