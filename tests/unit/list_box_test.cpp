// The list box control driven by keys and clicks as a user drives it, and
// by messages as a program does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_front_end.h"
#include "kernel/clock.h"
#include "message_recorder.h"
#include "temp_home.h"
#include "user/controls/controls.h"
#include "user/input.h"
#include "win16.h"

namespace {

namespace input = win16::input;

// The id the list is created with. It comes back as wParam of the list's WM_COMMAND, which is how
// parent_procedure knows the sender.
constexpr int kListId = 7;
// Four whole rows inside the border; the scroll bar from x 84 on.
constexpr int kWidth = 100;
// The click rows in the table write these sizes as plain numbers: an inset of 1 and items 16 high,
// so the list is 4 * 16 + 2 = 66 pixels high. A change to either constant has to be carried into
// those rows.
constexpr int kHeight = 4 * win16::list_box_item_height + 2 * win16::list_box_border_inset;
constexpr int kBarX = kWidth - win16::list_box_bar_width + 4;

// A window procedure has no access to the fixture, so the running test's vector is reached through
// this pointer. It is null while no fixture exists.
std::vector<WORD>* g_notifications = nullptr;

LRESULT CALLBACK parent_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // In the 16-bit layout wParam is the control's id and the high word of lParam is the
    // notification code, so the code alone is recorded.
    if (message == WM_COMMAND && wParam == kListId && g_notifications)
        g_notifications->push_back(HIWORD(lParam));
    return DefWindowProc(hWnd, message, wParam, lParam);
}

class ListBoxTest : public ::testing::Test {
protected:
    // The clock and the driver are installed before any window exists, and the control classes are
    // registered before make_list asks for a "ListBox".
    ListBoxTest()
    {
        g_notifications = &notifications;
        win16::install_clock(&clock);
        win16::install_driver(&front_end);
        win16::register_control_classes();
        WNDCLASS wc {};
        wc.lpfnWndProc = parent_procedure;
        wc.lpszClassName = "ListParent";
        RegisterClass(&wc);
        parent = CreateWindow("ListParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 0, nullptr);
    }
    // The window goes before its class, since a class with live windows cannot be unregistered,
    // and both go while the driver is still installed. The pointer is cleared last, so a
    // WM_COMMAND sent during the teardown still finds a live vector.
    ~ListBoxTest() override
    {
        DestroyWindow(parent);
        UnregisterClass("ListParent", 0);
        win16::install_driver(nullptr);
        win16::install_clock(nullptr);
        g_notifications = nullptr;
    }

    // Creates the list as a child of the parent and remembers it in the member that text,
    // selection and top query. It replaces the handle without destroying the previous list, so a
    // test that makes several destroys each one first.
    HWND make_list(DWORD style, std::initializer_list<const char*> items)
    {
        list = CreateWindow("ListBox", "", WS_CHILD | WS_VISIBLE | style, 10, 10, kWidth, kHeight, parent, kListId, 0,
                            nullptr);
        for (const char* text : items)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        return list;
    }
    // Handles what the simulated input posted.
    static void pump()
    {
        MSG msg;
        // PeekMessage returns at once when the queue is empty, which ends the loop; GetMessage
        // would wait there.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // Translating a key press posts its WM_CHAR to the queue, and a later turn of the same
            // loop picks it up.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    std::string text(int index) const
    {
        // If LB_GETTEXT fails and writes nothing, the result is "?", which matches no item used
        // here.
        char buffer[32] = "?";
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // Without a selection this is LB_ERR, -1, the value the table uses for none.
    int selection() const { return static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)); }
    int top() const { return static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }

    testing_support::TempHome home;
    // Declared before the front end, which is built from it, and therefore destroyed after it.
    win16::FakeClock clock {5000};
    testing_support::ScriptedFrontEnd front_end {clock};
    HWND parent = 0;
    HWND list = 0;
    std::vector<WORD> notifications;
};

// "alpha" and "ajax" stand at the two ends and are the two items with the same first letter. From
// item 0 an 'A' therefore goes on to 9, and from 9 an 'a' wraps round to 0.
const std::initializer_list<const char*> kTenItems = {"alpha", "bravo", "charlie", "delta", "echo",
                                                      "foxtrot", "golf", "hotel", "india", "ajax"};

// One user action: a key, a typed character or a click at a point.
struct Action {
    enum Kind { key, letter, click } kind;
    int value = 0;  // the key or the character
    POINT at {};
};
Action key(int virtual_key) { return {Action::key, virtual_key, {}}; }
Action letter(char c) { return {Action::letter, c, {}}; }
Action click(int x, int y) { return {Action::click, 0, POINT {x, y}}; }

// One row: the list's state before, one action, and the state expected after it. In row 3 the
// selection moves from 3 to 4, but top 0 shows items 0 to 3, so the top index has to become 1. In
// row 17 a click at y 22 falls in visible row (22 - 1) / 16 = 1, and with top 5 that is item 6.
struct InputCase {
    int items;      // the first items of kTenItems
    int selection;  // before; -1 for none
    // The scroll bar rows change this and leave the selection alone. An arrow moves it by one; a
    // click beside the thumb moves it by four, from 0 to 4 in row 23 and from 6 to 2 in row 24,
    // unlike the three rows of the page keys.
    int top;        // before
    Action action;
    int selection_after;
    int top_after;
    // True just when the action changes the selection: a key at either end, or a click on the item
    // already selected, sends nothing.
    bool notified;  // LBN_SELCHANGE
};

// Ten items in four rows: a page is three rows, the last top index 6.
const InputCase kInputCases[] = {
    /* 0 */ {10, -1, 0, key(VK_DOWN), 0, 0, true},
    /* 1 */ {10, -1, 0, key(VK_UP), 0, 0, true},
    /* 2 */ {10, 0, 0, key(VK_UP), 0, 0, false},
    /* 3 */ {10, 3, 0, key(VK_DOWN), 4, 1, true},
    /* 4 */ {10, 9, 6, key(VK_DOWN), 9, 6, false},
    /* 5 */ {10, 2, 0, key(VK_END), 9, 6, true},
    /* 6 */ {10, 9, 6, key(VK_HOME), 0, 0, true},
    /* 7 */ {10, 0, 0, key(VK_NEXT), 3, 0, true},
    /* 8 */ {10, 8, 6, key(VK_NEXT), 9, 6, true},
    /* 9 */ {10, 5, 2, key(VK_PRIOR), 2, 2, true},
    /* 10 */ {10, 1, 0, key(VK_PRIOR), 0, 0, true},
    /* 11 */ {10, 0, 0, letter('h'), 7, 4, true},
    /* 12 */ {10, 0, 0, letter('A'), 9, 6, true},
    /* 13 */ {10, 9, 6, letter('a'), 0, 0, true},
    /* 14 */ {10, 0, 0, letter('z'), 0, 0, false},
    /* 15 */ {0, -1, 0, key(VK_DOWN), -1, 0, false},
    /* 16 */ {10, -1, 0, click(20, 1 + 2 * 16 + 5), 2, 0, true},
    /* 17 */ {10, -1, 5, click(20, 1 + 16 + 5), 6, 5, true},
    /* 18 */ {10, 6, 5, click(20, 1 + 16 + 5), 6, 5, false},
    /* 19 */ {3, -1, 0, click(20, 1 + 3 * 16 + 5), -1, 0, false},
    /* 20 */ {10, 1, 3, click(kBarX, 5), 1, 2, false},
    /* 21 */ {10, 1, 6, click(kBarX, kHeight - 5), 1, 6, false},
    /* 22 */ {10, 1, 0, click(kBarX, kHeight - 5), 1, 1, false},
    /* 23 */ {10, 1, 0, click(kBarX, 16 + 16 + 1), 1, 4, false},
    /* 24 */ {10, 1, 6, click(kBarX, 20), 1, 2, false},
    /* 25 */ {10, 1, 0, click(kBarX, 20), 1, 0, false},
    /* 26 */ {3, 1, 0, click(kBarX, kHeight - 5), 1, 0, false},
};

TEST_F(ListBoxTest, KeysAndClicksSelectAndScroll)
{
    for (std::size_t row = 0; row < std::size(kInputCases); ++row) {
        const InputCase& c = kInputCases[row];
        SCOPED_TRACE("row " + std::to_string(row));
        // Each row gets a list of its own, so no selection or scroll position carries over from
        // the row before.
        make_list(LBS_NOTIFY | WS_VSCROLL | WS_BORDER, {});
        for (int i = 0; i < c.items; ++i)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kTenItems.begin()[i]));
        // The selection is set before the top index because selecting scrolls the item into view.
        // Row 20 needs item 1 selected while item 3 is at the top, and the other order would undo
        // that.
        if (c.selection >= 0)
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(c.selection), 0);
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(c.top), 0);
        ASSERT_EQ(top(), c.top);
        SetFocus(list);
        // Whatever the preparation sent is dropped, so the comparison below sees the action's
        // notifications alone.
        notifications.clear();
        switch (c.action.kind) {
        case Action::key: input::press_key(c.action.value); break;
        case Action::letter: input::type_text(std::string(1, static_cast<char>(c.action.value))); break;
        case Action::click: input::click(list, c.action.at); break;
        }
        // The simulated input is just posted so far; the list reacts to it here.
        pump();
        EXPECT_EQ(selection(), c.selection_after);
        EXPECT_EQ(top(), c.top_after);
        // Comparing whole vectors also catches a notification sent twice.
        EXPECT_EQ(notifications, c.notified ? std::vector<WORD> {LBN_SELCHANGE} : std::vector<WORD> {});
        DestroyWindow(list);
    }
}

// A double click arrives as press, release, double click, release: the
// press selects, the double click tells the parent after selecting again.
TEST_F(ListBoxTest, DoubleClickSelectsThenNotifiesInOrder)
{
    make_list(LBS_NOTIFY | WS_BORDER, {"one", "two", "three"});
    testing_support::MessageRecorder recorder;
    // At y 20 the row is (20 - 1) / 16 = 1, the item "two".
    input::double_click(list, POINT {20, 1 + 16 + 3});
    pump();
    std::vector<std::pair<UINT, WORD>> sequence;
    for (const win16::MessageEvent& event : recorder.messages()) {
        // The range holds the left button's down, up and double click messages, which have
        // consecutive numbers; mouse moves lie just below it and are left out.
        if (event.hwnd == list && (event.message >= WM_LBUTTONDOWN && event.message <= WM_LBUTTONDBLCLK))
            sequence.emplace_back(event.message, 0);
        else if (event.hwnd == parent && event.message == WM_COMMAND)
            sequence.emplace_back(WM_COMMAND, HIWORD(event.lParam));
    }
    const std::vector<std::pair<UINT, WORD>> expected = {
        {WM_LBUTTONDOWN, 0},   {WM_COMMAND, LBN_SELCHANGE}, {WM_LBUTTONUP, 0},
        {WM_LBUTTONDBLCLK, 0}, {WM_COMMAND, LBN_DBLCLK},    {WM_LBUTTONUP, 0},
    };
    EXPECT_EQ(sequence, expected);
    EXPECT_EQ(selection(), 1);
    EXPECT_EQ(GetFocus(), list);

    // Off the items a double click is nothing to the parent.
    notifications.clear();
    // Three pixels above the bottom edge is y 63, in the fourth row, and the list has three items.
    input::double_click(list, POINT {20, kHeight - 3});
    pump();
    EXPECT_TRUE(notifications.empty());
}

TEST_F(ListBoxTest, WithoutNotifyOrWhenDisabledTheParentHearsNothing)
{
    // The key selects item 0 and the double click item 1, so the selection still works without
    // LBS_NOTIFY; the messages to the parent are what is missing.
    make_list(WS_BORDER, {"one", "two"});
    SetFocus(list);
    input::press_key(VK_DOWN);
    input::double_click(list, POINT {20, 1 + 16 + 3});
    pump();
    EXPECT_EQ(selection(), 1);
    EXPECT_TRUE(notifications.empty());
    DestroyWindow(list);

    make_list(LBS_NOTIFY | WS_BORDER, {"one", "two"});
    SetFocus(list);
    EnableWindow(list, FALSE);
    input::press_key(VK_DOWN);
    pump();
    // The key did not reach the selection: an enabled list would have selected item 0.
    EXPECT_EQ(selection(), LB_ERR);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(ListBoxTest, MessagesKeepItemsSelectionAndTopIndex)
{
    // The expected order ignores case; by character codes the capitals of "Charlie" and "Delta"
    // would come first.
    make_list(LBS_SORT | WS_BORDER, {"Delta", "alpha", "Charlie", "bravo"});
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ((std::vector {text(0), text(1), text(2), text(3)}),
              (std::vector<std::string> {"alpha", "bravo", "Charlie", "Delta"}));
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 2, 0), 7);
    // Valid indexes run from 0 to 3, so 4, the count itself, is already refused.
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 4, 0), LB_ERR);
    char buffer[8];
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, 0), LB_ERR);

    // Adding before the selection keeps the same item selected.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);
    // "Able" sorts in front of "alpha", so its index is 0 and "bravo" moves from 1 to 2. The
    // selection has to move along with it.
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Able")), 0);
    EXPECT_EQ(text(selection()), "bravo");
    // Index -1 clears the selection and also returns LB_ERR, so the return value cannot tell this
    // from a failure; the next line looks at the selection itself.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(selection(), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 5, 0), LB_ERR);

    // Five items in four rows: the top index stops where the last page is full.
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 4, 0), 0);
    // Index 4 is a valid item and the message succeeds, but the position is held at 5 - 4 = 1.
    EXPECT_EQ(top(), 1);
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 5, 0), LB_ERR);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    EXPECT_EQ(top(), 0);
    EXPECT_TRUE(notifications.empty());

    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(selection(), LB_ERR);
    EXPECT_EQ(top(), 0);
    // With these codes a dialog leaves the arrow keys and characters to the list instead of using
    // them to move between controls.
    EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

}  // namespace
