// The Task List as a dialog over a front end that lists windows: what it
// shows, what each button asks the front end for, and how it greys out
// without a window manager and stays away without windows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scripted_front_end.h"
#include "kernel/clock.h"
#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/input.h"
#include "user/task_list.h"
#include "user/window_table.h"

namespace {

namespace input = win16::input;
using Ids = std::vector<unsigned long>;

// Shows windows, lists the ones it is given and remembers what it was asked.
class TaskFrontEnd final : public win16::Driver {
public:
    explicit TaskFrontEnd(testing_support::ScriptedFrontEnd& inner) : m_inner(inner) { }
    void wait(int timeout_ms, std::span<pollfd> fds) override { m_inner.wait(timeout_ms, fds); }
    bool shows_windows() override { return true; }
    std::optional<std::vector<win16::TaskWindow>> task_windows() override { return windows; }
    void activate_task(unsigned long id) override { activated.push_back(id); }
    void close_task(unsigned long id) override { closed.push_back(id); }
    void arrange_tasks(std::span<const unsigned long> ids, win16::TaskArrangement how) override
    {
        arranged.assign(ids.begin(), ids.end());
        arrangement = how;
    }

    std::optional<std::vector<win16::TaskWindow>> windows;
    Ids activated, closed, arranged;
    std::optional<win16::TaskArrangement> arrangement;

private:
    testing_support::ScriptedFrontEnd& m_inner;
};

class TaskListTest : public ::testing::Test {
protected:
    TaskListTest()
    {
        win16::install_clock(&clock);
        win16::install_driver(&front_end);
        front_end.windows = {{0x400001, "xterm"}, {0x600003, "Caf\xC3\xA9 menu"}, {0x800005, ""}};
    }
    ~TaskListTest() override
    {
        win16::install_driver(nullptr);
        win16::install_clock(nullptr);
    }

    // "Switch To..." as a window's default procedure takes it, until the
    // script has run out.
    static void open()
    {
        DefWindowProc(0, WM_SYSCOMMAND, SC_TASKLIST, 0);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        }
    }
    void step(std::function<void()> action) { scripted.script_event(0, std::move(action)); }

    static HWND dialog() { return win16::find_local_top_level(win16::dialog_class_name, "Task List"); }
    static HWND item(int id) { return GetDlgItem(dialog(), id); }
    static std::vector<std::string> lines()
    {
        std::vector<std::string> found;
        const LRESULT count = SendDlgItemMessage(dialog(), win16::task_list_windows_id, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char buffer[256];
            SendDlgItemMessage(dialog(), win16::task_list_windows_id, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(buffer));
            found.push_back(buffer);
        }
        return found;
    }
    static POINT line_point(int index)
    {
        const HWND list = item(win16::task_list_windows_id);
        return POINT {10, win16::list_box_parts(list).items_top + index * win16::list_box_item_height + 4};
    }
    void click_line(int index)
    {
        step([=] { input::click(item(win16::task_list_windows_id), line_point(index)); });
    }
    void click_button(int id)
    {
        step([=] { input::click(item(id)); });
    }

    win16::FakeClock clock {5000};
    testing_support::ScriptedFrontEnd scripted {clock};
    TaskFrontEnd front_end {scripted};
};

TEST_F(TaskListTest, ListsTheWindowsWithTheFirstChosenAndADoubleClickSwitches)
{
    step([] {
        ASSERT_TRUE(dialog());
        EXPECT_EQ(lines(), (std::vector<std::string> {"xterm", "Caf\xE9 menu", ""}));
        EXPECT_EQ(SendDlgItemMessage(dialog(), win16::task_list_windows_id, LB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(GetFocus(), item(win16::task_list_windows_id));
        EXPECT_TRUE(IsWindowEnabled(item(IDOK)));
    });
    step([=] { input::double_click(item(win16::task_list_windows_id), line_point(1)); });
    open();
    EXPECT_EQ(front_end.activated, Ids {0x600003});
    EXPECT_FALSE(dialog());
}

struct ButtonCase {
    int button;
    Ids activated, closed, arranged;
    std::optional<win16::TaskArrangement> arrangement;
};

const Ids all_windows = {0x400001, 0x600003, 0x800005};

class TaskListButton : public TaskListTest, public ::testing::WithParamInterface<ButtonCase> { };

TEST_P(TaskListButton, AsksForItsChangeOnTheChosenWindowAndCloses)
{
    const ButtonCase& c = GetParam();
    bool still_open = false;
    click_line(2);
    click_button(c.button);
    step([&] { still_open = true; });
    open();
    EXPECT_FALSE(still_open);
    EXPECT_EQ(front_end.activated, c.activated);
    EXPECT_EQ(front_end.closed, c.closed);
    EXPECT_EQ(front_end.arranged, c.arranged);
    EXPECT_EQ(front_end.arrangement, c.arrangement);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, TaskListButton,
    ::testing::Values(ButtonCase {IDOK, {0x800005}, {}, {}, {}},
                      ButtonCase {win16::task_list_end_task_id, {}, {0x800005}, {}, {}},
                      ButtonCase {win16::task_list_cascade_id, {}, {}, all_windows, win16::TaskArrangement::cascade},
                      ButtonCase {win16::task_list_tile_id, {}, {}, all_windows, win16::TaskArrangement::tile},
                      ButtonCase {IDCANCEL, {}, {}, {}, {}}));

class TaskListGrey : public TaskListTest, public ::testing::WithParamInterface<bool> { };

// Without a window manager (false), or with one that lists nothing (true).
TEST_P(TaskListGrey, OnlyCancelWorks)
{
    front_end.windows.reset();
    if (GetParam())
        front_end.windows.emplace();
    bool still_open = false;
    step([] {
        ASSERT_TRUE(dialog());
        EXPECT_TRUE(lines().empty());
        for (int id : {int(win16::task_list_windows_id), IDOK, int(win16::task_list_end_task_id),
                       int(win16::task_list_cascade_id), int(win16::task_list_tile_id)})
            EXPECT_FALSE(IsWindowEnabled(item(id))) << id;
        EXPECT_EQ(GetFocus(), item(IDCANCEL));
    });
    click_button(IDOK);
    click_button(win16::task_list_tile_id);
    // Enter is Cancel's then, as the only button that works.
    step([] { input::press_key(VK_RETURN); });
    step([&] { still_open = true; });
    open();
    EXPECT_FALSE(still_open);
    EXPECT_TRUE(front_end.activated.empty() && front_end.closed.empty() && front_end.arranged.empty());
}

INSTANTIATE_TEST_SUITE_P(NoWindows, TaskListGrey, ::testing::Bool());

TEST_F(TaskListTest, OnlyOneIsOpenAtATime)
{
    // A second "Switch To..." while it is open returns at once, making nothing.
    step([] {
        const std::size_t windows = win16::top_level_windows().size();
        open();
        EXPECT_EQ(win16::top_level_windows().size(), windows);
        EXPECT_TRUE(dialog());
    });
    bool still_open = false;
    step([] { input::press_key(VK_ESCAPE); });
    step([&] { still_open = true; });
    open();
    EXPECT_FALSE(still_open);
}

// Without windows on a screen (the item is grey then) the command does nothing.
TEST(TaskListHeadless, TheCommandDoesNothing)
{
    EXPECT_EQ(DefWindowProc(0, WM_SYSCOMMAND, SC_TASKLIST, 0), 0);
    EXPECT_TRUE(win16::top_level_windows().empty());
}

}  // namespace
