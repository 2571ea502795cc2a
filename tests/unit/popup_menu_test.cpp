// The system menu as a popup window of the core: what its owner hears as it
// opens, where it goes, and how keys, the pointer and a disabled owner end
// it, as message sequences and tables of cases.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kernel/clock.h"
#include "message_recorder.h"
#include "user/controls/controls.h"
#include "user/input.h"
#include "user/popup_menu.h"

namespace {

using testing_support::ExpectedMessage;
using testing_support::MessageRecorder;
using win16::Delivery;
using win16::input::Pointer;

// Keeps its system commands to itself, so a chosen Close closes nothing.
LRESULT CALLBACK owner_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_SYSCOMMAND ? 0 : DefWindowProc(hWnd, message, wParam, lParam);
}

// The null front end's screen is 640 by 480.
constexpr RECT kOpenerAtTheTop {10, 10, 74, 50};
constexpr RECT kOpenerAtTheBottom {0, 440, 64, 480};

class PopupMenuTest : public ::testing::Test {
protected:
    PopupMenuTest()
    {
        win16::install_clock(&clock);
        win16::register_control_classes();
        WNDCLASS wc {};
        wc.lpfnWndProc = owner_procedure;
        wc.lpszClassName = "Owner";
        RegisterClass(&wc);
        // An icon, as the program's main window is: Restore and Maximize
        // apply, Size and Minimize are grey, and so is Switch To without
        // a screen.
        owner = CreateWindow("Owner", "Owner", WS_POPUP, 0, 0, 100, 100, 0, 0, 0, nullptr);
        ShowWindow(owner, SW_SHOWMINIMIZED);
        pump();
    }
    ~PopupMenuTest() override
    {
        win16::close_popup_menu();
        DestroyWindow(owner);
        UnregisterClass("Owner", 0);
        win16::install_clock(nullptr);
    }
    static void pump()
    {
        MSG msg {};
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    static RECT place_of(HWND hwnd)
    {
        RECT rect {};
        GetWindowRect(hwnd, &rect);
        return rect;
    }
    // The screen point at the middle of the open menu's item.
    static POINT item_centre(int index)
    {
        const HWND menu = win16::open_popup_menu();
        const RECT row = win16::popup_menu_view(menu)->layout.items[static_cast<std::size_t>(index)].rect;
        POINT point {static_cast<short>((row.left + row.right) / 2), static_cast<short>((row.top + row.bottom) / 2)};
        ClientToScreen(menu, &point);
        return point;
    }
    // The system commands the owner was posted.
    static std::vector<WPARAM> commands(const MessageRecorder& recorder)
    {
        std::vector<WPARAM> posted;
        for (const win16::MessageEvent& event : recorder.messages())
            if (event.message == WM_SYSCOMMAND && event.delivery == Delivery::posted)
                posted.push_back(event.wParam);
        return posted;
    }

    win16::FakeClock clock {1'000'000};
    HWND owner = 0;
};

// open_system_menu(owner, kOpenerAtTheTop) on the icon
constexpr ExpectedMessage kOpenTheMenu[] = {
    {.window = "Owner", .message = WM_INITMENU},
    {.window = "Owner", .message = WM_INITMENUPOPUP, .lParam = MAKELONG(0, TRUE)},
    {.window = "#32768", .message = WM_CREATE},
};

TEST_F(PopupMenuTest, ItOpensAsAWindowOfItsOwnUnderItsOpenerOrAboveItWithTheCaptureAndTheKeys)
{
    SetActiveWindow(owner);
    MessageRecorder recorder;
    const HWND menu = win16::open_system_menu(owner, kOpenerAtTheTop);
    ASSERT_TRUE(menu);
    recorder.expect(kOpenTheMenu);
    EXPECT_EQ(win16::open_popup_menu(), menu);
    EXPECT_EQ(GetWindow(menu, GW_OWNER), owner);
    EXPECT_TRUE(IsWindowVisible(menu));
    EXPECT_EQ(GetCapture(), menu);
    EXPECT_EQ(GetActiveWindow(), owner) << "a menu is never activated";
    // Its items as the owner's state greys them, in a window their size.
    const win16::PopupMenuView* view = win16::popup_menu_view(menu);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->highlighted, -1);
    const auto grey = [&](UINT id) {
        for (const win16::MenuItem& item : view->items)
            if (item.id == id && !(item.flags & MF_SEPARATOR))
                return (item.flags & MF_GRAYED) != 0;
        ADD_FAILURE() << "no item " << id;
        return false;
    };
    EXPECT_FALSE(grey(SC_RESTORE));
    EXPECT_TRUE(grey(SC_SIZE));
    EXPECT_TRUE(grey(SC_TASKLIST));
    struct Case {
        RECT opener;
        RECT expected;  // width and height are the layout's
    };
    const int width = view->layout.width;
    const int height = view->layout.height;
    const Case cases[] = {
        {kOpenerAtTheTop, {10, 50, 10 + width, 50 + height}},
        {kOpenerAtTheBottom, {0, 440 - height, width, 440}},  // no room below
        {{620, 10, 684, 50}, {640 - width, 50, 640, 50 + height}},  // kept on the screen
    };
    for (const Case& test : cases) {
        const HWND opened = win16::open_system_menu(owner, test.opener);
        const RECT place = place_of(opened);
        EXPECT_EQ((std::vector<int> {place.left, place.top, place.right, place.bottom}),
                  (std::vector<int> {test.expected.left, test.expected.top, test.expected.right, test.expected.bottom}))
            << test.opener.left << "," << test.opener.top;
    }
    EXPECT_FALSE(IsWindow(menu)) << "one menu at a time";

    // The keys go to the open menu, not to the focus.
    SetFocus(owner);
    recorder.clear();
    win16::input::press_key(VK_DOWN);
    for (const win16::MessageEvent& event : recorder.messages())
        EXPECT_EQ(event.hwnd, win16::open_popup_menu());
}

TEST_F(PopupMenuTest, KeysMoveOverSeparatorsAndChooseWhatIsNotGrey)
{
    // The icon's menu: Restore, Move, Size (grey), Minimize (grey), Maximize,
    // a separator, Close, a separator, Switch To (grey).
    struct Case {
        std::vector<int> keys;  // pressed, then
        const char* typed;      // typed
        std::optional<WPARAM> chosen;
        bool still_open;
    };
    const Case cases[] = {
        /* 0 */ {{VK_DOWN, VK_RETURN}, "", SC_RESTORE, false},
        /* 1 */ {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, "", SC_CLOSE, false},
        /* 2 */ {{VK_UP, VK_RETURN}, "", std::nullopt, true},  // Switch To, grey
        /* 3 */ {{VK_UP, VK_UP, VK_RETURN}, "", SC_CLOSE, false},
        /* 4 */ {{VK_DOWN, VK_UP, VK_RETURN}, "", std::nullopt, true},  // round to Switch To
        /* 5 */ {{VK_RETURN}, "", std::nullopt, true},  // nothing highlighted
        /* 6 */ {{}, "x", SC_MAXIMIZE, false},
        /* 7 */ {{}, "C", SC_CLOSE, false},
        /* 8 */ {{}, "s", std::nullopt, true},  // Size, grey
        /* 9 */ {{}, "q", std::nullopt, true},  // no such letter
        /* 10 */ {{VK_DOWN, VK_ESCAPE}, "", std::nullopt, false},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const Case& test = cases[row];
        win16::open_system_menu(owner, kOpenerAtTheTop);
        MessageRecorder recorder;
        for (int key : test.keys)
            win16::input::press_key(key);
        win16::input::type_text(test.typed);
        pump();
        std::vector<WPARAM> expected;
        if (test.chosen)
            expected.push_back(*test.chosen);
        EXPECT_EQ(commands(recorder), expected) << "row " << row;
        EXPECT_EQ(win16::open_popup_menu() != 0, test.still_open) << "row " << row;
        EXPECT_EQ(GetCapture() != 0, test.still_open) << "row " << row;
        win16::close_popup_menu();
    }
}

// A release on Close, with the menu open over the owner
constexpr ExpectedMessage kReleaseOnClose[] = {
    {.window = "#32768", .message = WM_LBUTTONUP, .delivery = Delivery::posted},
    {.window = "#32768", .message = WM_DESTROY},
    {.window = "Owner", .message = WM_SYSCOMMAND, .delivery = Delivery::posted, .wParam = SC_CLOSE, .lParam = 0},
};

TEST_F(PopupMenuTest, ThePointerHighlightsAndAReleaseOnAnItemChoosesIt)
{
    win16::open_system_menu(owner, kOpenerAtTheTop);
    win16::input::pointer(Pointer::move, item_centre(4));
    pump();
    EXPECT_EQ(win16::popup_menu_view(win16::open_popup_menu())->highlighted, 4);
    // Over a separator nothing is lit; outside the menu the highlight stays.
    win16::input::pointer(Pointer::move, item_centre(5));
    pump();
    EXPECT_EQ(win16::popup_menu_view(win16::open_popup_menu())->highlighted, -1);
    win16::input::pointer(Pointer::move, item_centre(1));
    win16::input::pointer(Pointer::move, POINT {300, 300});
    pump();
    EXPECT_EQ(win16::popup_menu_view(win16::open_popup_menu())->highlighted, 1);

    // Pressed and released on a grey item: the menu stays up.
    clock.advance(1000);
    win16::input::pointer(Pointer::press, item_centre(2));
    win16::input::pointer(Pointer::release, item_centre(2));
    pump();
    ASSERT_TRUE(win16::open_popup_menu());
    win16::input::pointer(Pointer::press, item_centre(6));
    pump();
    MessageRecorder recorder;
    win16::input::pointer(Pointer::release, item_centre(6));
    pump();
    recorder.expect(kReleaseOnClose);
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(PopupMenuTest, APressOutsideClosesItAndOnTheOpenerSoonAfterOpeningRestores)
{
    struct Case {
        POINT at;
        DWORD after_ms;
        std::vector<WPARAM> posted;
    };
    const Case cases[] = {
        {{40, 30}, 200, {SC_RESTORE}},  // the second click of a double click
        {{40, 30}, 800, {}},            // on the opener, too late
        {{300, 300}, 200, {}},          // elsewhere
    };
    for (const Case& test : cases) {
        win16::open_system_menu(owner, kOpenerAtTheTop);
        clock.advance(test.after_ms);
        MessageRecorder recorder;
        win16::input::pointer(Pointer::press, test.at);
        win16::input::pointer(Pointer::release, test.at);
        pump();
        EXPECT_EQ(commands(recorder), test.posted) << test.at.x << "," << test.at.y << " after " << test.after_ms;
        EXPECT_EQ(win16::open_popup_menu(), 0);
        EXPECT_EQ(GetActiveWindow(), owner) << "the press activates nothing";
        clock.advance(1000);
    }
}

// EnableWindow(owner, FALSE) with its menu open, as a box of the program comes up
constexpr ExpectedMessage kOwnerDisabled[] = {
    {.window = "#32768", .message = WM_CANCELMODE},
    {.window = "#32768", .message = WM_DESTROY},
    {.window = "Owner", .message = WM_ENABLE, .wParam = FALSE},
};

TEST_F(PopupMenuTest, ItClosesWhenItsOwnerIsDisabledOrGoes)
{
    win16::open_system_menu(owner, kOpenerAtTheTop);
    MessageRecorder recorder;
    EnableWindow(owner, FALSE);
    recorder.expect(kOwnerDisabled);
    EXPECT_EQ(win16::open_popup_menu(), 0);
    EXPECT_EQ(GetCapture(), 0);
    EnableWindow(owner, TRUE);

    win16::open_system_menu(owner, kOpenerAtTheTop);
    ShowWindow(owner, SW_HIDE);
    EXPECT_EQ(win16::open_popup_menu(), 0);
    ShowWindow(owner, SW_SHOWMINIMIZED);
    win16::open_system_menu(owner, kOpenerAtTheTop);
    DestroyWindow(owner);
    EXPECT_EQ(win16::open_popup_menu(), 0);
    EXPECT_EQ(win16::open_system_menu(owner, kOpenerAtTheTop), 0) << "no owner, no menu";
}

}  // namespace
