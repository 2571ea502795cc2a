/*
 * Installs the resources, a fake clock and the scripted front end into the win16 layer, then runs
 * the program against them through its window procedure or WinMain. Messages move only when pump()
 * is called or the program runs its own loop, and time moves only with the clock the fixture owns.
 * TimerHog separately uses up the timers by setting them until SetTimer refuses.
 */
#include "program_fixture.h"

#include "tapestro_resources.h"

namespace testing_support {

TimerHog::TimerHog()
{
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "TimerHog";
    RegisterClass(&wc);
    m_window = CreateWindow("TimerHog", "", WS_POPUP, 0, 0, 0, 0, 0, 0, 0, nullptr);
    // Timers that never come due in a test.
    for (UINT id = 1; SetTimer(m_window, id, 0xFFFF, nullptr) == id; ++id) {
    }
}

TimerHog::~TimerHog()
{
    DestroyWindow(m_window);
    UnregisterClass("TimerHog", 0);
}

// Ids were handed out upwards from 1, so give_back(2) kills 1 and 2, and the next call starts at
// 3.
void TimerHog::give_back(int count)
{
    for (; count > 0; --count)
        KillTimer(m_window, m_next_id++);
}

ProgramTest::ProgramTest(TempHome::Storage storage) : home(storage)
{
    win16::install_resources(tapestro_resources());
    win16::install_clock(&clock);
    win16::install_driver(&front_end);
}

ProgramTest::~ProgramTest()
{
    // The program goes first, while the driver and clock its window was made with are still
    // installed.
    forget_program();
    win16::install_driver(nullptr);
    win16::install_clock(nullptr);
}

HWND ProgramTest::create_main_window()
{
    WNDCLASS wc {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = 0x1000;
    wc.lpszClassName = "Tapestro";
    RegisterClass(&wc);
    // With x at CW_USEDEFAULT, an overlapped window's y is read as a show command, hence
    // SW_SHOWMINNOACTIVE in that place.
    main_window = CreateWindow("Tapestro", "Tapestro", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, SW_SHOWMINNOACTIVE,
                               CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0x1000, nullptr);
    ShowWindow(main_window, SW_SHOWMINNOACTIVE);
    return main_window;
}

int ProgramTest::run_win_main(int show_command, HINSTANCE previous)
{
    char command_line[] = "";
    return WinMain(0x1000, previous, command_line, show_command);
}

void ProgramTest::forget_program()
{
    // The program may have destroyed its window itself.
    if (IsWindow(main_window))
        DestroyWindow(main_window);
    main_window = 0;
    // Leave an empty queue behind: WM_DESTROY posted a quit message.
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    UnregisterClass("Tapestro", 0);
    delete theApp;
    theApp = nullptr;
}

void ProgramTest::pump()
{
    MSG msg;
    // A WM_QUIT is taken off the queue and ends the pump.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ProgramTest::pass(DWORD ms)
{
    while (ms > 0) {
        // Long spans go in slices: pass(2500) advances 1000, 1000 and 500 ms and pumps after each.
        const DWORD step = std::min<DWORD>(ms, 1000);
        clock.advance(step);
        ms -= step;
        pump();
    }
}

std::string ProgramTest::wallpaper() const
{
    char path[80];
    GetProfileString("Desktop", "wallpaper", "", path, sizeof path);
    return path;
}

}  // namespace testing_support
