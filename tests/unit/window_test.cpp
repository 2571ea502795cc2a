// Windows and classes, as far as the program uses them.
#include <gtest/gtest.h>

#include "scripted_front_end.h"
#include "message_recorder.h"
#include "temp_home.h"

namespace {

using testing_support::ExpectedMessage;

const CREATESTRUCT* g_created = nullptr;
LPVOID g_create_params = nullptr;
LRESULT g_create_result = 0;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        g_created = reinterpret_cast<const CREATESTRUCT*>(lParam);
        g_create_params = g_created->lpCreateParams;
        return g_create_result;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
    {
        WNDCLASS wc {};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "Tapestro";
        EXPECT_TRUE(RegisterClass(&wc));
        wc.lpszClassName = "Child";
        EXPECT_TRUE(RegisterClass(&wc));
        g_create_result = 0;
    }
    ~WindowTest() override
    {
        UnregisterClass("Tapestro", 0);
        UnregisterClass("Child", 0);
    }

    // Top-level windows listen for other processes in the runtime directory.
    testing_support::TempHome home;
};

TEST_F(WindowTest, ClassesRegisterOnceAndMatchWithoutCase)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "TAPESTRO";
    EXPECT_FALSE(RegisterClass(&wc));
    wc.lpfnWndProc = nullptr;
    wc.lpszClassName = "Other";
    EXPECT_FALSE(RegisterClass(&wc));
    const HWND hWnd = CreateWindow("tapestro", "Tapestro", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 0, nullptr);
    EXPECT_TRUE(IsWindow(hWnd));
    EXPECT_FALSE(UnregisterClass("Tapestro", 0));  // it still has a window
    DestroyWindow(hWnd);
    EXPECT_EQ(CreateWindow("Unknown", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr), 0);
}

TEST_F(WindowTest, CreateWindowPassesItsCreationDataToWmCreate)
{
    int data = 7;
    const HWND hWnd = CreateWindow("Tapestro", "Tapestro", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, SW_SHOWMINNOACTIVE,
                                   CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0x1000, &data);
    ASSERT_NE(hWnd, 0);
    EXPECT_EQ(g_create_params, &data);
    DestroyWindow(hWnd);
}

TEST_F(WindowTest, AWindowThatRefusesCreationIsGone)
{
    g_create_result = -1;
    testing_support::MessageRecorder recorder;
    EXPECT_EQ(CreateWindow("Tapestro", "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr), 0);
    constexpr ExpectedMessage kRefused[] = {
        {.window = "Tapestro", .message = WM_CREATE},
        {.window = "Tapestro", .message = WM_DESTROY},
    };
    recorder.expect(kRefused);
}

// DestroyWindow on a top-level window with a child; then a broadcast
constexpr ExpectedMessage kDestroyAndBroadcast[] = {
    {.window = "Tapestro", .message = WM_WININICHANGE},
    {.marker = "destroy"},
    {.window = "Tapestro", .message = WM_DESTROY},
    {.window = "Child", .message = WM_DESTROY},
    {.marker = "broadcast again"},
};

TEST_F(WindowTest, BroadcastsReachTopLevelWindowsAndParentsHearOfTheirEndBeforeChildren)
{
    const HWND parent = CreateWindow("Tapestro", "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 0, nullptr);
    const HWND child = CreateWindow("Child", "", WS_CHILD, 0, 0, 0, 0, parent, 0, 0, nullptr);
    ASSERT_NE(child, 0);
    EXPECT_EQ(CreateWindow("Child", "", WS_CHILD, 0, 0, 0, 0, 0x7777, 0, 0, nullptr), 0);  // no such parent

    testing_support::MessageRecorder recorder;
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
    recorder.mark("destroy");
    DestroyWindow(parent);
    recorder.mark("broadcast again");
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, 0);
    recorder.expect(kDestroyAndBroadcast);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(SendMessage(parent, WM_USER, 0, 0), 0);  // a stale handle goes nowhere
}

// MessageBox(owner) while a timer of the owner ticks
constexpr ExpectedMessage kBoxWithOwner[] = {
    {.window = "Tapestro", .message = WM_ENABLE},
    {.window = "Tapestro", .message = WM_TIMER, .delivery = win16::Delivery::posted},
    {.window = "Tapestro", .message = WM_TIMER, .delivery = win16::Delivery::posted},
    {.window = "Tapestro", .message = WM_ENABLE},
    {.marker = "box returned"},
};

TEST_F(WindowTest, AMessageBoxDisablesItsOwnerAndRunsTheQueueWhileItIsUp)
{
    win16::FakeClock clock;
    testing_support::ScriptedFrontEnd front_end {clock};
    win16::install_clock(&clock);
    win16::install_driver(&front_end);
    const HWND owner = CreateWindow("Tapestro", "", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 0, nullptr);
    SetTimer(owner, 1, 1000, nullptr);
    front_end.script_answers({{IDNO, 2500}});
    bool disabled_during_box = false;
    front_end.script_event(100, [&] { disabled_during_box = !IsWindowEnabled(owner); });

    testing_support::MessageRecorder recorder;
    EXPECT_EQ(MessageBox(owner, "text", "caption", MB_YESNO), IDNO);
    recorder.mark("box returned");
    recorder.expect(kBoxWithOwner);
    EXPECT_TRUE(disabled_during_box);
    EXPECT_TRUE(IsWindowEnabled(owner));

    DestroyWindow(owner);
    win16::install_driver(nullptr);
    win16::install_clock(nullptr);
}

}  // namespace
