// The core's window-manager half as message sequences: which window the
// pointer reaches (hit testing through WM_NCHITTEST), the capture a button
// takes, double clicks by class, and activation between top-level windows.
#include <gtest/gtest.h>

#include "kernel/clock.h"
#include "message_recorder.h"
#include "user/controls/controls.h"
#include "user/input.h"

namespace {

using testing_support::ExpectedMessage;
using testing_support::MessageRecorder;
using win16::Delivery;
using win16::input::Pointer;

LRESULT CALLBACK plain_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hWnd, message, wParam, lParam);
}

class WindowManagerTest : public ::testing::Test {
protected:
    WindowManagerTest()
    {
        win16::install_clock(&clock);
        win16::register_control_classes();
        WNDCLASS wc {};
        wc.lpfnWndProc = plain_procedure;
        for (const char* name : {"Top", "Other"}) {
            wc.lpszClassName = name;
            RegisterClass(&wc);
        }
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = "Clicky";
        RegisterClass(&wc);
        // The top-level window's client area is at (100, 50) on the screen.
        top = CreateWindow("Top", "", WS_POPUP | WS_VISIBLE, 100, 50, 200, 100, 0, 0, 0, nullptr);
    }
    ~WindowManagerTest() override
    {
        for (HWND window : {other, top})
            if (IsWindow(window))
                DestroyWindow(window);
        for (const char* name : {"Top", "Other", "Clicky"})
            UnregisterClass(name, 0);
        win16::install_clock(nullptr);
    }

    HWND child(const char* class_name, DWORD style, int x, int y, int width, int height, int id = 0)
    {
        return CreateWindow(class_name, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, top,
                            static_cast<HMENU>(id), 0, nullptr);
    }
    static void pump()
    {
        MSG msg {};
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    // The pointer at a point of the top window's client area.
    static void at(Pointer action, int x, int y) { win16::input::pointer(action, POINT {100 + x, 50 + y}); }

    win16::FakeClock clock {1'000'000};
    HWND top = 0;
    HWND other = 0;
};

TEST_F(WindowManagerTest, WindowFromPointSkipsHiddenAndTransparentWindowsAndStopsAtDisabledOnes)
{
    const HWND group = child("Button", BS_GROUPBOX, 0, 0, 200, 100);
    const HWND radio = child("Button", BS_RADIOBUTTON, 10, 20, 60, 16);
    const HWND label = child("Static", SS_LEFT, 80, 20, 60, 16);
    const HWND hidden = child("Button", BS_PUSHBUTTON, 10, 60, 60, 16);
    ShowWindow(hidden, SW_HIDE);
    const HWND disabled = child("Button", BS_PUSHBUTTON | WS_DISABLED, 80, 60, 60, 16);
    struct Case {
        POINT client;
        HWND expected;
    };
    const Case cases[] = {
        {{20, 25}, radio},  // through the group box
        {{90, 25}, top},    // through the group box and the label
        {{20, 65}, top},    // the hidden button is not there
        {{90, 65}, top},    // the disabled one leaves the point to its parent
        {{5, 5}, top},
    };
    for (const Case& test : cases) {
        const POINT screen {100 + test.client.x, 50 + test.client.y};
        EXPECT_EQ(WindowFromPoint(screen), test.expected) << test.client.x << "," << test.client.y;
    }
    EXPECT_EQ(WindowFromPoint(POINT {99, 60}), 0) << "outside every window";
    // ChildWindowFromPoint takes any child holding the point, the first made
    // on top: here the group box over everything.
    for (const Case& test : cases)
        EXPECT_EQ(ChildWindowFromPoint(top, test.client), group);
    DestroyWindow(group);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT {90, 65}), disabled);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT {90, 25}), label);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT {5, 5}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT {250, 25}), 0);
}

// A press at (20, 25) inside the group box, on the radio button beneath it
constexpr ExpectedMessage kPressThroughGroupBox[] = {
    {.window = "Button", .message = WM_NCHITTEST, .lParam = MAKELONG(120, 75)},  // the group box: transparent
    {.window = "Button", .message = WM_NCHITTEST, .lParam = MAKELONG(120, 75)},  // the radio button
    {.marker = "posted"},
    {.window = "Button", .message = WM_LBUTTONDOWN, .delivery = Delivery::posted, .wParam = MK_LBUTTON,
     .lParam = MAKELONG(10, 5)},
    {.window = "Top", .message = WM_KILLFOCUS},
    {.window = "Button", .message = WM_SETFOCUS},
};

// The release 40 pixels below the button, then a press and release on it
constexpr ExpectedMessage kReleaseOffThenClick[] = {
    {.window = "Button", .message = WM_LBUTTONUP, .delivery = Delivery::posted, .wParam = 0,
     .lParam = MAKELONG(10, 45)},
    {.marker = "released off"},
    // Both are posted before the press takes the capture: each finds its way.
    {.window = "Button", .message = WM_NCHITTEST},
    {.window = "Button", .message = WM_NCHITTEST},
    {.window = "Button", .message = WM_NCHITTEST},
    {.window = "Button", .message = WM_NCHITTEST},
    {.window = "Button", .message = WM_LBUTTONDOWN, .delivery = Delivery::posted},
    {.window = "Button", .message = WM_LBUTTONUP, .delivery = Delivery::posted},
    {.window = "Top", .message = WM_COMMAND, .wParam = 7},
};

TEST_F(WindowManagerTest, APressCapturesTheButtonAndOnlyAReleaseOnItClicks)
{
    child("Button", BS_GROUPBOX, 0, 0, 200, 100);
    const HWND radio = child("Button", BS_RADIOBUTTON, 10, 20, 60, 16, 7);
    SetFocus(top);
    pump();
    MessageRecorder recorder;
    at(Pointer::press, 20, 25);
    recorder.mark("posted");
    pump();
    recorder.expect(kPressThroughGroupBox);
    EXPECT_EQ(GetCapture(), radio);
    EXPECT_EQ(GetFocus(), radio);

    // Dragged off, the button looks raised; back on it, pushed again.
    at(Pointer::move, 20, 65);
    pump();
    EXPECT_FALSE(SendMessage(radio, BM_GETSTATE, 0, 0) & 0x0004);
    at(Pointer::move, 20, 25);
    pump();
    EXPECT_TRUE(SendMessage(radio, BM_GETSTATE, 0, 0) & 0x0004);

    recorder.clear();
    at(Pointer::move, 20, 65);
    pump();
    recorder.clear();
    // The release goes to the capture, wherever the pointer is: no click.
    at(Pointer::release, 20, 65);
    pump();
    recorder.mark("released off");
    EXPECT_EQ(GetCapture(), 0);
    clock.advance(1000);
    at(Pointer::press, 20, 25);
    at(Pointer::release, 20, 25);
    pump();
    recorder.expect(kReleaseOffThenClick);
    EXPECT_EQ(HIWORD(recorder.messages().back().lParam), BN_CLICKED);
}

TEST_F(WindowManagerTest, ASecondPressIsADoubleClickOnlyForClassesThatAskAndInTime)
{
    const HWND clicky = child("Clicky", 0, 0, 0, 100, 100);
    const HWND plain = child("Other", 0, 100, 0, 100, 100);
    struct Case {
        HWND window;
        int x;
        DWORD pause_ms;
        int dx;
        UINT second;
    };
    const Case cases[] = {
        {clicky, 50, 100, 0, WM_LBUTTONDBLCLK},
        {clicky, 50, 600, 0, WM_LBUTTONDOWN},  // too late
        {clicky, 50, 100, 10, WM_LBUTTONDOWN},  // too far
        {plain, 150, 100, 0, WM_LBUTTONDOWN},   // no CS_DBLCLKS
    };
    for (const Case& test : cases) {
        clock.advance(2000);
        MessageRecorder recorder;
        at(Pointer::press, test.x, 50);
        at(Pointer::release, test.x, 50);
        clock.advance(test.pause_ms);
        at(Pointer::press, test.x + test.dx, 50);
        at(Pointer::release, test.x + test.dx, 50);
        pump();
        std::vector<UINT> presses;
        for (const win16::MessageEvent& event : recorder.messages())
            if (event.hwnd == test.window && event.delivery == Delivery::posted && event.message != WM_LBUTTONUP)
                presses.push_back(event.message);
        EXPECT_EQ(presses, (std::vector<UINT> {WM_LBUTTONDOWN, test.second})) << test.pause_ms << " ms, " << test.dx;
    }
}

// SetActiveWindow(other) while top is active, then other hides
constexpr ExpectedMessage kActivateAndHide[] = {
    {.window = "Top", .message = WM_NCACTIVATE, .wParam = FALSE},
    {.window = "Top", .message = WM_ACTIVATE, .wParam = WA_INACTIVE},
    {.window = "Other", .message = WM_NCACTIVATE, .wParam = TRUE},
    {.window = "Other", .message = WM_ACTIVATE, .wParam = WA_ACTIVE},
    {.window = "Top", .message = WM_KILLFOCUS, .def_window_proc = true},
    {.window = "Other", .message = WM_SETFOCUS, .def_window_proc = true},
    {.marker = "hide"},
    {.window = "Other", .message = WM_NCACTIVATE, .wParam = FALSE},
    {.window = "Other", .message = WM_ACTIVATE, .wParam = WA_INACTIVE},
    {.window = "Top", .message = WM_NCACTIVATE, .wParam = TRUE},
    {.window = "Top", .message = WM_ACTIVATE, .wParam = WA_ACTIVE},
    {.window = "Other", .message = WM_KILLFOCUS, .def_window_proc = true},
    {.window = "Top", .message = WM_SETFOCUS, .def_window_proc = true},
};

TEST_F(WindowManagerTest, OneWindowIsActiveAndAnOwnedWindowGivesActivationBackToItsOwner)
{
    SetActiveWindow(top);
    pump();
    other = CreateWindow("Other", "", WS_POPUP, 120, 70, 50, 50, top, 0, 0, nullptr);
    MessageRecorder recorder;
    ShowWindow(other, SW_SHOWNOACTIVATE);
    EXPECT_EQ(SetActiveWindow(other), top);
    recorder.mark("hide");
    ShowWindow(other, SW_HIDE);
    recorder.expect(kActivateAndHide);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(WindowManagerTest, AnOwnedWindowStaysAboveItsOwnerAndAPressOnADisabledOwnerBringsItForward)
{
    other = CreateWindow("Other", "", WS_POPUP | WS_VISIBLE, 120, 70, 50, 50, top, 0, 0, nullptr);
    // Activating the owner keeps what it owns above it.
    SetActiveWindow(top);
    EXPECT_EQ(WindowFromPoint(POINT {130, 80}), other);
    // While the owner is disabled, a press on it rings the bell and
    // activates its popup instead.
    const HWND third = CreateWindow("Clicky", "", WS_POPUP | WS_VISIBLE, 400, 300, 50, 50, 0, 0, 0, nullptr);
    SetActiveWindow(third);
    EnableWindow(top, FALSE);
    at(Pointer::press, 5, 5);
    at(Pointer::release, 5, 5);
    pump();
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(WindowFromPoint(POINT {130, 80}), other);
    // A window that is not active comes forward on a press.
    win16::input::pointer(Pointer::press, POINT {410, 310});
    EXPECT_EQ(GetActiveWindow(), third);
    DestroyWindow(third);
}

}  // namespace
