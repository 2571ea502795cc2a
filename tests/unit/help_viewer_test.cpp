// The help viewer as a window, driven by clicks at its parts and by keys:
// jumps, Back, Contents, Search and History, the scroll bar and the keys
// that scroll, the menus, Escape; and what the look paints of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "help/help_viewer.h"
#include "help/topic_dialogs.h"
#include "kernel/clock.h"
#include "look/paint_window.h"
#include "look_shots.h"
#include "scripted_front_end.h"
#include "user/dialog.h"
#include "user/input.h"
#include "user/window_table.h"

namespace {

namespace help = win16::help;
namespace input = win16::input;

// Opens a help viewer on a small file of three topics and works it as a user would, with clicks
// and keys, then reads the viewer's state to see what changed. Input is only posted, so the
// helpers pump the message queue before a test looks at the result. Modal dialogs run inside the
// click or key that opens them, so their steps are scripted beforehand. The topics have the
// indexes 0 contents, 1 short and 2 long, which the history and bookmark checks rely on.
std::string test_file()
{
    std::string text =
        ".title Test Help\n"
        ".topic contents Contents\n"
        ".keywords contents\n"
        "Read {the long topic|long} or {the short one|short}.\n"
        ".topic short Short\n"
        ".keywords short; brief\n"
        "Short and {back home|contents}.\n"
        ".topic long Long\n"
        ".keywords long; lengthy\n";
    // The blank line after each sentence makes it a paragraph of its own, so the topic is far
    // taller than the window.
    for (int i = 1; i <= 60; ++i)
        text += "Line " + std::to_string(i) + " of a topic that needs the scroll bar.\n\n";
    return text;
}

// The height of a text line in pixels, which is also how far one arrow key or arrow click scrolls.
constexpr int line = 16;

class HelpViewerTest : public ::testing::Test {
protected:
    // The clock and the driver go in first, since opening the window already uses them. The parse
    // result is dereferenced unchecked, so the test text has to stay valid.
    HelpViewerTest()
    {
        win16::install_clock(&clock);
        win16::install_driver(&front_end);
        viewer = help::open_help_viewer("TEST.HLP", *help::parse_help_file(test_file()).file);
    }
    // Some tests close the viewer themselves, hence the check. Messages left over are handled
    // while the driver is still installed, and both globals are cleared before the members they
    // point to are destroyed.
    ~HelpViewerTest() override
    {
        if (IsWindow(viewer))
            DestroyWindow(viewer);
        pump();
        win16::install_driver(nullptr);
        win16::install_clock(nullptr);
    }

    // PeekMessage returns at once when the queue is empty, where GetMessage would wait for ever.
    // TranslateMessage adds the character messages that typed text needs.
    static void pump()
    {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Looks the viewer up anew on each call and dereferences the result, so it must not be used
    // once the viewer is closed.
    const help::HelpViewer& state() const { return *help::find_help_viewer(viewer); }
    std::string topic() const { return state().file.topics[state().topic].name; }
    void click(int x, int y)
    {
        input::click(viewer, POINT {static_cast<short>(x), static_cast<short>(y)});
        pump();
    }
    void click(const help::Area& area) { click(area.x + area.width / 2, area.y + area.height / 2); }
    void key(int virtual_key, unsigned modifiers = input::no_modifier)
    {
        input::press_key(virtual_key, modifiers);
        pump();
    }
    // Clicks the jump that goes to the topic, where it shows now.
    void click_jump(const std::string& name)
    {
        for (const help::PlacedText& piece : state().layout.pieces)
            if (piece.jump == name) {
                // Pieces are placed from the top of the topic, so the text area's top is added and
                // the scroll taken off; half a line more hits the middle of the row. A piece at y
                // 32 with scroll 16 is clicked 24 pixels below the top of the text area.
                click(piece.x + 2, help::text_area().y + piece.y - state().scroll + line / 2);
                // Following the jump lays out another topic, so the loop must not go on over the
                // old pieces.
                return;
            }
        ADD_FAILURE() << "no jump to " << name;
    }
    // Runs steps inside the next modal dialog, one after another.
    void in_dialog(std::initializer_list<std::function<void()>> steps)
    {
        for (const auto& step : steps)
            front_end.script_event(0, step);
    }
    static HWND dialog() { return win16::find_local_top_level(win16::dialog_class_name, nullptr); }

    win16::FakeClock clock {5000};
    testing_support::ScriptedFrontEnd front_end {clock};
    HWND viewer = 0;
};

TEST_F(HelpViewerTest, OpensAtTheContentsAsATopLevelWindowWithTheFocus)
{
    ASSERT_NE(viewer, 0);
    EXPECT_EQ(help::help_viewer_window(), viewer);
    EXPECT_EQ(topic(), "contents");
    EXPECT_EQ(GetFocus(), viewer);
    const win16::Window* window = win16::find_window(viewer);
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->title, "Test Help");
    EXPECT_EQ(window->width, help::viewer_width);
    EXPECT_FALSE(help::button_enabled(state(), help::Button::back));
}

TEST_F(HelpViewerTest, JumpsBackContentsAndHistory)
{
    click_jump("short");
    EXPECT_EQ(topic(), "short");
    click_jump("contents");
    EXPECT_EQ(topic(), "contents");
    click(help::button_area(help::Button::back));
    EXPECT_EQ(topic(), "short");
    click(help::button_area(help::Button::back));
    EXPECT_EQ(topic(), "contents");
    EXPECT_FALSE(help::button_enabled(state(), help::Button::back));
    click_jump("long");
    click(help::button_area(help::Button::contents));
    EXPECT_EQ(topic(), "contents");
    // Each topic once, the latest last.
    EXPECT_EQ(state().history, (std::vector<std::size_t> {1, 2, 0}));

    // History lists them latest first; the second is the long topic.
    in_dialog({[] { input::press_key(VK_DOWN); }, [] { input::press_key(VK_RETURN); }});
    click(help::button_area(help::Button::history));
    EXPECT_EQ(topic(), "long");
    EXPECT_EQ(dialog(), 0);
}

TEST_F(HelpViewerTest, SearchGoesToTheTopicOfAKeyword)
{
    std::vector<std::string> keywords;
    // The steps hold a reference to the local list; that works because they run inside the key
    // call below, before the test returns.
    in_dialog({
        [&] {
            const HWND list = GetDlgItem(dialog(), help::search_keywords_id);
            for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
                char text[64];
                SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                keywords.push_back(text);
            }
            // The typed letters pick the first keyword that starts with them, "lengthy", which
            // belongs to the long topic.
            input::type_text("len");
        },
        [] { input::press_key(VK_RETURN); },  // Show Topics
        [] { input::press_key(VK_RETURN); },  // Go To
    });
    key('S');
    // The keywords of all topics are merged into one sorted list, not grouped by topic.
    EXPECT_EQ(keywords, (std::vector<std::string> {"brief", "contents", "lengthy", "long", "short"}));
    EXPECT_EQ(topic(), "long");

    // Cancel goes nowhere.
    in_dialog({[] { input::press_key(VK_ESCAPE); }});
    click(help::button_area(help::Button::search));
    EXPECT_EQ(topic(), "long");
    EXPECT_TRUE(IsWindow(viewer));
}

TEST_F(HelpViewerTest, ScrollsWithTheKeysAndTheBar)
{
    click_jump("long");
    const int most = help::max_scroll(state());
    ASSERT_GT(most, 0);
    key(VK_DOWN);
    EXPECT_EQ(state().scroll, line);
    key(VK_UP);
    // One Up more than there were Downs: the position stops at 0.
    key(VK_UP);
    EXPECT_EQ(state().scroll, 0);
    key(VK_NEXT);
    const int page = state().scroll;
    // The exact page depends on the height of the text area, so only a lower bound is set here;
    // the value is kept to compare with a click in the track.
    EXPECT_GT(page, 10 * line);
    key(VK_PRIOR);
    EXPECT_EQ(state().scroll, 0);
    key(VK_END);
    EXPECT_EQ(state().scroll, most);
    key(VK_HOME);
    EXPECT_EQ(state().scroll, 0);

    click(help::scroll_down_area());
    EXPECT_EQ(state().scroll, line);
    click(help::scroll_up_area());
    EXPECT_EQ(state().scroll, 0);
    // The track below the thumb pages down, above it up.
    const help::Area thumb = help::scroll_thumb_area(state());
    click(thumb.x + 4, thumb.y + thumb.height + 20);
    EXPECT_EQ(state().scroll, page);
    // One pixel below the up arrow. The view is a page down by now, so the thumb has left this
    // spot and the click lands in the track above it.
    click(thumb.x + 4, help::scroll_up_area().y + help::scroll_bar_width + 1);
    EXPECT_EQ(state().scroll, 0);
    // The thumb dragged to the bottom of the track.
    const help::Area at_top = help::scroll_thumb_area(state());
    // Pressed four pixels inside the thumb and moved with the button held. The text has to follow
    // during the drag, and a release beyond the end of the track has to stop at the maximum.
    input::mouse_down(viewer, POINT {static_cast<short>(at_top.x + 4), static_cast<short>(at_top.y + 4)});
    input::mouse_move(viewer, POINT {static_cast<short>(at_top.x + 4), static_cast<short>(help::viewer_height / 2)});
    pump();
    EXPECT_GT(state().scroll, 0);
    EXPECT_LT(state().scroll, most);
    input::mouse_up(viewer, POINT {static_cast<short>(at_top.x + 4), static_cast<short>(help::scroll_down_area().y)});
    pump();
    EXPECT_EQ(state().scroll, most);
}

TEST_F(HelpViewerTest, TabAndEnterFollowAJump)
{
    // The contents name the long topic first, so the first Tab picks that jump and the second Tab
    // the one to the short topic.
    key(VK_TAB);
    key(VK_TAB);
    key(VK_RETURN);
    EXPECT_EQ(topic(), "short");
}

TEST_F(HelpViewerTest, MenusByPointerAndKeys)
{
    // Bookmark > Define, then the bookmark from another topic.
    click(help::menu_title_area(2));
    EXPECT_EQ(state().open_menu, 2);
    const help::Area drop = help::menu_drop_area(state(), 2);
    // The middle of the first row of the open menu, one pixel further down for the edge of the
    // drop.
    click(drop.x + 8, drop.y + 1 + help::menu_row_height / 2);
    EXPECT_EQ(state().open_menu, -1);
    EXPECT_EQ(state().bookmarks, (std::vector<std::size_t> {0}));
    click_jump("short");
    key('B', input::alt);
    EXPECT_EQ(state().open_menu, 2);
    // Down steps past Define to the bookmark set above, which leads back to topic 0.
    key(VK_DOWN);
    key(VK_RETURN);
    EXPECT_EQ(topic(), "contents");

    // Edit holds nothing that works; Escape closes a menu before the viewer.
    key('E', input::alt);
    EXPECT_EQ(state().open_menu, 1);
    key(VK_ESCAPE);
    EXPECT_EQ(state().open_menu, -1);
    EXPECT_TRUE(IsWindow(viewer));

    // File > Exit.
    key('F', input::alt);
    key('X');
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_EQ(help::help_viewer_window(), 0);
}

TEST_F(HelpViewerTest, EscapeClosesIt)
{
    key(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(viewer));
}

TEST_F(HelpViewerTest, WinHelpCommands)
{
    click_jump("long");
    // HELP_INDEX brings the open viewer back to its contents; HELP_QUIT closes it.
    EXPECT_TRUE(help::show_help("TEST.HLP", HELP_INDEX, 0));
    EXPECT_EQ(help::help_viewer_window(), viewer);
    EXPECT_EQ(topic(), "contents");
    EXPECT_TRUE(help::show_help("TEST.HLP", HELP_QUIT, 0));
    EXPECT_FALSE(IsWindow(viewer));
    // A file that is not there shows why.
    EXPECT_TRUE(help::show_help("C:\\NOSUCH.HLP", HELP_INDEX, 0));
    // This is a new window, so the handle is stored again for state() and for the destructor.
    viewer = help::help_viewer_window();
    ASSERT_NE(viewer, 0);
    EXPECT_EQ(state().file.topics[0].title, "Help File Error");
}

// The jump is green and underlined, the title and text black on white, the
// button bar grey with Back greyed.
TEST_F(HelpViewerTest, PaintedInTheLook)
{
    const win16::Image image = win16::look::paint_window(viewer);
    testing_support::save_shot(image, "help_viewer_contents");
    ASSERT_EQ(image.width, help::viewer_width);
    auto pixel = [&image](int x, int y) { return image.pixels[static_cast<std::size_t>(y) * image.width + x]; };
    // Points into the current layout, so it may be used only until the next jump replaces that
    // layout.
    const help::PlacedText* jump = nullptr;
    for (const help::PlacedText& piece : state().layout.pieces)
        if (piece.jump == "long")
            jump = &piece;
    ASSERT_NE(jump, nullptr);
    // The underline is 14 pixels below the top of the 16 pixel line, and the loop checks it over
    // the whole width, so a gap would fail.
    const int underline_y = help::text_area().y + jump->y + 14;
    for (int x = jump->x; x < jump->x + jump->width; ++x)
        EXPECT_EQ(pixel(x, underline_y), 0x008000u) << x;
    EXPECT_EQ(pixel(2, help::menu_bar_height + 2), 0xC0C0C0u);
    EXPECT_EQ(pixel(help::viewer_width - 100, 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(help::viewer_width - 100, help::viewer_height - 5), 0xFFFFFFu);

    click_jump("long");
    key(VK_NEXT);
    click(help::menu_title_area(3));
    testing_support::save_shot(win16::look::paint_window(viewer), "help_viewer_scrolled_with_menu");
}

}  // namespace
