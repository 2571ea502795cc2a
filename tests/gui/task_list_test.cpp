// The Task List that "Switch To..." on the icon's menu opens, as a person
// uses it: under openbox with two xterms, it lists them, switches to the one
// chosen, ends it and tiles the other; without a window manager it lists
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <optional>
#include <sstream>
#include <string>

#include "gdi/system_font.h"
#include "look/window_frame.h"
#include "process.h"
#include "program_fixture.h"
#include "screen.h"
#include "user/controls/controls.h"
#include "user/task_list.h"
#include "xvfb_server.h"

namespace {

using namespace testing_support;
using win16::look::Rect;

constexpr int screen_width = 800;
constexpr int screen_height = 600;

class TaskListOnTheDesktop : public ProgramTest {
protected:
    void start_program()
    {
        program.emplace(std::vector<std::string> {TAPESTRO_BINARY, "--show=minimized"});
        const auto found = screen.wait_for_window("Tapestro");
        ASSERT_TRUE(found) << program->output();
        icon = *found;
    }
    // An xterm titled so, with nothing to do but wait; its window's id.
    BackgroundProcess& start_xterm(const std::string& title)
    {
        BackgroundProcess& xterm = xterms.emplace_back(
            std::vector<std::string> {"/usr/bin/xterm", "-T", title, "-geometry", "40x8", "-e", "sleep", "600"});
        EXPECT_TRUE(screen.wait_for_window(title)) << title << ": " << xterm.output();
        return xterm;
    }
    static std::string window_id(const std::string& title)
    {
        std::istringstream ids(run_process({"/usr/bin/xdotool", "search", "--name", "^" + title + "$"}).output);
        std::string id;
        ids >> id;
        return id;
    }
    static std::string active_window()
    {
        std::string id = run_process({"/usr/bin/xdotool", "getactivewindow"}).output;
        while (!id.empty() && id.back() == '\n')
            id.pop_back();
        return id;
    }
    void click(POINT at, int clicks = 1)
    {
        ASSERT_TRUE(xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click --repeat " +
                            std::to_string(clicks) + " --delay 80 1"));
    }
    // Opens the Task List from the icon's menu, with the pointer and a key;
    // its client area's top left corner on the screen.
    POINT open_task_list()
    {
        click({static_cast<short>(icon.x + icon.width / 2), static_cast<short>(icon.y + 16)});
        EXPECT_TRUE(screen.wait_for_window("System Menu"));
        EXPECT_TRUE(xdotool("key --delay 60 w"));  // S&witch To...
        const auto dialog = screen.wait_for_window("Task List");
        EXPECT_TRUE(dialog) << program->output();
        if (!dialog)
            return {};
        return {static_cast<short>(dialog->x + win16::look::client_left),
                static_cast<short>(dialog->y + win16::look::client_top(true))};
    }
    // The middle of a control of the dialog, or of a line of its list.
    static POINT on_control(POINT client, int id, int line = -1)
    {
        for (const win16::DialogItemTemplate& item : win16::task_list_template({screen_width, screen_height}).items)
            if (item.id == id) {
                const int x = client.x + win16::dialog_units_to_x(item.x);
                const int y = client.y + win16::dialog_units_to_y(item.y);
                if (line >= 0)
                    return {static_cast<short>(x + 20),
                            static_cast<short>(y + win16::list_box_border_inset +
                                               line * win16::list_box_item_height + win16::list_box_item_height / 2)};
                return {static_cast<short>(x + win16::dialog_units_to_x(item.cx) / 2),
                        static_cast<short>(y + win16::dialog_units_to_y(item.cy) / 2)};
            }
        ADD_FAILURE() << "no control " << id;
        return {};
    }
    void screenshot(const std::string& name) const
    {
        if (const char* directory = std::getenv("GUI_SHOTS_DIR"))
            server.screenshot(std::filesystem::path(directory) / (name + ".png"));
    }

    XvfbServer server {screen_width, screen_height};
    Screen screen;
    std::optional<BackgroundProcess> window_manager;
    std::list<BackgroundProcess> xterms;
    std::optional<BackgroundProcess> program;
    Rect icon;
};

TEST_F(TaskListOnTheDesktop, UnderOpenboxItSwitchesToTheChosenXtermAndEndsIt)
{
    window_manager.emplace(std::vector<std::string> {"/usr/bin/openbox"});
    // The xterms come once openbox manages the screen.
    ASSERT_TRUE(wait_until([] {
        return run_process({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id") !=
               std::string::npos;
    })) << window_manager->output();
    BackgroundProcess& first = start_xterm("First Terminal");
    start_xterm("Second Terminal");
    const std::string first_id = window_id("First Terminal");
    const std::string second_id = window_id("Second Terminal");
    ASSERT_TRUE(wait_until([&] { return active_window() == second_id; })) << "the newest xterm is active";
    start_program();

    // The xterms are listed in the order they came, the first chosen: a
    // double click on it switches to it.
    POINT client = open_task_list();
    screenshot("task-list");
    click(on_control(client, win16::task_list_windows_id, 0), 2);
    EXPECT_TRUE(screen.window_gone("Task List"));
    EXPECT_TRUE(wait_until([&] { return active_window() == first_id; }));

    // The second chosen with a click, then Switch To.
    client = open_task_list();
    click(on_control(client, win16::task_list_windows_id, 1));
    click(on_control(client, IDOK));
    EXPECT_TRUE(screen.window_gone("Task List"));
    EXPECT_TRUE(wait_until([&] { return active_window() == second_id; }));

    // End Task on the first closes it and its process ends.
    client = open_task_list();
    click(on_control(client, win16::task_list_windows_id, 0));
    click(on_control(client, win16::task_list_end_task_id));
    EXPECT_TRUE(screen.window_gone("First Terminal"));
    EXPECT_NE(first.wait(10s).exit_code, -1) << "xterm was not closed";
    EXPECT_TRUE(screen.window_gone("Task List"));

    // Tile gives the one left the whole screen, its frame inside it.
    client = open_task_list();
    click(on_control(client, win16::task_list_tile_id));
    EXPECT_TRUE(wait_until([&] {
        const std::vector<Rect> places = screen.windows_named("Second Terminal");
        return places.size() == 1 && places.front().width > screen_width * 9 / 10 &&
               places.front().height > screen_height * 8 / 10 && places.front().x >= 0 && places.front().y >= 0 &&
               places.front().x + places.front().width <= screen_width &&
               places.front().y + places.front().height <= screen_height;
    })) << "not tiled";
    screenshot("task-list-tiled");
}

TEST_F(TaskListOnTheDesktop, WithoutAWindowManagerItListsNothingAndOnlyCancelWorks)
{
    start_xterm("Lonely Terminal");
    start_program();
    const POINT client = open_task_list();
    screenshot("task-list-grey");
    // Neither a double click on the list nor Switch To does anything.
    click(on_control(client, win16::task_list_windows_id, 0), 2);
    click(on_control(client, IDOK));
    EXPECT_FALSE(screen.window_gone("Task List", 1, 500ms));
    click(on_control(client, IDCANCEL));
    EXPECT_TRUE(screen.window_gone("Task List"));
    EXPECT_TRUE(screen.wait_for_window("Lonely Terminal"));
}

}  // namespace
