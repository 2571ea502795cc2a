// Tapestro on a virtual X display as a person uses it: the icon at the bottom
// left, its system menu, the settings dialog and the About box, opened with
// clicks and keys through xdotool, checked on the screen's pixels, and the
// wallpaper on the root window.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "bmp_fixture.h"
#include "gdi/system_font.h"
#include "help/help_viewer.h"
#include "kernel/resources.h"
#include "look/desktop_icon.h"
#include "look/menu.h"
#include "look/text.h"
#include "look/window_frame.h"
#include "process.h"
#include "program_fixture.h"
#include "screen.h"
#include "tapestro/resource_ids.h"
#include "user/controls/controls.h"
#include "user/dialog_template.h"
#include "user/message_box_dialog.h"
#include "user/menu.h"
#include "xvfb_server.h"

namespace {

using namespace testing_support;
using win16::look::Rect;

constexpr int screen_width = 800;
constexpr int screen_height = 600;

// The template's place of a control, in pixels of the dialog's client area.
Rect control_rect(WORD dialog, int id)
{
    const win16::Resource* resource = win16::find_resource(win16::ResourceType::dialog, MAKEINTRESOURCE(dialog));
    const auto parsed = win16::parse_dialog_template(
        std::string_view(reinterpret_cast<const char*>(resource->bytes.data()), resource->bytes.size()));
    for (const win16::DialogItemTemplate& item : parsed->items)
        if (item.id == id)
            return {win16::dialog_units_to_x(item.x), win16::dialog_units_to_y(item.y), win16::dialog_units_to_x(item.cx),
                    win16::dialog_units_to_y(item.cy)};
    ADD_FAILURE() << "no control " << id << " in dialog " << dialog;
    return {};
}

win16::Image resource_picture(win16::ResourceType type, const char* name)
{
    return *win16::read_bmp(win16::find_resource(type, name)->bytes);
}

// Whether the picture shows in the captured image with its top left corner at (x, y).
::testing::AssertionResult shows(const win16::Image& captured, int x, int y, const win16::Image& picture)
{
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px)
            if (captured.at(x + px, y + py) != picture.at(px, py))
                return ::testing::AssertionFailure() << "pixel " << px << "," << py << " differs";
    return ::testing::AssertionSuccess();
}

class OnTheDesktop : public ProgramTest {
protected:
    // Starts the program quietly on the display and waits for its icon.
    void start()
    {
        program.emplace(std::vector<std::string> {TAPESTRO_BINARY, "--show=minimized"});
        const auto found = screen.wait_for_window("Tapestro");
        ASSERT_TRUE(found) << program->output();
        icon = *found;
    }
    POINT icon_centre() const
    {
        return {static_cast<short>(icon.x + icon.width / 2), static_cast<short>(icon.y + 16)};
    }
    void click(POINT at, int clicks = 1)
    {
        ASSERT_TRUE(xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click --repeat " +
                            std::to_string(clicks) + " --delay 80 1"));
    }
    void keys(const std::string& names) { ASSERT_TRUE(xdotool("key --delay 60 " + names)); }
    void type(const std::string& text) { ASSERT_TRUE(xdotool("type --delay 60 " + text)); }
    // Keeps what the screen shows when GUI_SHOTS_DIR names a directory for it.
    void screenshot(const std::string& name) const
    {
        if (const char* directory = std::getenv("GUI_SHOTS_DIR"))
            server.screenshot(std::filesystem::path(directory) / (name + ".png"));
    }
    // The profile's wallpaper once it is no longer before.
    std::string wallpaper_after(const std::string& before)
    {
        wait_until([&] { return wallpaper() != before; });
        return wallpaper();
    }
    // The system menu as the program makes it for its icon, painted by the
    // look in this process.
    win16::Image expected_menu()
    {
        const HWND hwnd = create_main_window();
        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
        const HMENU menu = GetSystemMenu(hwnd, FALSE);
        win16::prepare_system_menu(hwnd);
        // The program shows windows, which this process's front end does
        // not: its Task List is there.
        ModifyMenu(menu, SC_TASKLIST, MF_BYCOMMAND | MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc");
        const std::vector<win16::MenuItem> items = *win16::menu_items(menu);
        return win16::look::paint_menu(items, win16::layout_menu(items), -1);
    }

    // Opens the settings dialog from the icon's menu; its client area's place.
    Rect open_settings()
    {
        click(icon_centre());
        EXPECT_TRUE(screen.wait_for_window("System Menu"));
        keys("t");  // Se&ttings...
        const auto dialog = screen.wait_for_window("Tapestro Setup");
        EXPECT_TRUE(dialog);
        if (!dialog)
            return {};
        return {dialog->x + win16::look::client_left, dialog->y + win16::look::client_top(true),
                dialog->width - 2 * win16::look::frame_width, 0};
    }
    // The screen point of a place inside a control of the settings dialog.
    static POINT on_control(const Rect& client, int id, int dx = -1, int dy = -1)
    {
        const Rect control = control_rect(IDD_SETTINGS, id);
        return {client.x + control.x + (dx < 0 ? control.width / 2 : dx),
                client.y + control.y + (dy < 0 ? control.height / 2 : dy)};
    }

    XvfbServer server {screen_width, screen_height};
    Screen screen;
    std::optional<BackgroundProcess> program;
    Rect icon;
};

TEST_F(OnTheDesktop, TheIconSitsAtTheBottomLeftWithItsPictureAndTitle)
{
    home.two_bitmaps();
    start();
    EXPECT_EQ(icon.x, 0);
    EXPECT_EQ(icon.y + icon.height, screen_height);
    const win16::Image captured = screen.capture(icon);
    // The picture centred at the top of the cell, its title in black under it.
    const win16::Image picture = resource_picture(win16::ResourceType::icon, "ProgIcon");
    EXPECT_TRUE(shows(captured, (win16::look::icon_spacing - picture.width) / 2, 0, picture));
    int black = 0;
    for (int y = picture.height; y < captured.height; ++y)
        for (int x = 0; x < captured.width; ++x)
            black += captured.at(x, y) == 0x000000;
    EXPECT_GT(black, 40);
    // A quiet start leaves the wallpaper as it is.
    EXPECT_EQ(wallpaper(), "C:\\PICS\\A.BMP");
    // Asked to stay below other windows, out of the task bar and on every
    // desktop, each state named once; of the program's class.
    const ProcessResult properties
        = run_process({"/usr/bin/xprop", "-name", "Tapestro", "_NET_WM_STATE", "_NET_WM_DESKTOP", "WM_CLASS"});
    for (const char* state : {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_STICKY"}) {
        const std::size_t at = properties.output.find(state);
        EXPECT_NE(at, std::string::npos) << properties.output;
        EXPECT_EQ(properties.output.find(std::string(state) + ",", at + 1), std::string::npos) << "twice";
    }
    EXPECT_NE(properties.output.find("_NET_WM_DESKTOP(CARDINAL) = 4294967295"), std::string::npos)
        << properties.output;
    EXPECT_NE(properties.output.find("\"tapestro\", \"Tapestro\""), std::string::npos) << properties.output;
}

TEST_F(OnTheDesktop, TheSystemMenuByMouseAndByKeyboard)
{
    home.two_bitmaps();
    start();
    const win16::Image menu = expected_menu();

    click(icon_centre());
    auto shown = screen.wait_for_window("System Menu");
    ASSERT_TRUE(shown);
    // Above the icon, with every item as the program set it.
    EXPECT_EQ(shown->y + shown->height, icon.y);
    EXPECT_EQ(shown->width, menu.width);
    EXPECT_TRUE(shows(screen.capture(*shown), 0, 0, menu));
    screenshot("system-menu");
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("System Menu"));

    // Alt+Space on the icon opens it again; the first item, "&Randomize", changes.
    keys("alt+space");
    ASSERT_TRUE(screen.wait_for_window("System Menu"));
    keys("Down Return");
    EXPECT_EQ(wallpaper_after("C:\\PICS\\A.BMP"), "C:\\PICS\\B.BMP");
    EXPECT_TRUE(screen.window_gone("System Menu"));

    // A double click restores, which changes the wallpaper too; so does
    // Enter on the icon, which has the keyboard since it was clicked.
    click(icon_centre(), 2);
    EXPECT_EQ(wallpaper_after("C:\\PICS\\B.BMP"), "C:\\PICS\\A.BMP");
    EXPECT_TRUE(screen.windows_named("System Menu").empty());
    keys("Return");
    EXPECT_EQ(wallpaper_after("C:\\PICS\\A.BMP"), "C:\\PICS\\B.BMP");
    // The menu key opens the menu too.
    keys("Menu");
    EXPECT_TRUE(screen.wait_for_window("System Menu"));
    keys("Escape");
}

TEST_F(OnTheDesktop, TheIconMovesWhereItIsDraggedWithoutOpeningItsMenu)
{
    home.two_bitmaps();
    start();
    const POINT from = icon_centre();
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) +
                        " mousedown 1 mousemove_relative 30 -10 mousemove_relative 170 -90 mouseup 1"));
    EXPECT_TRUE(wait_until([&] {
        const auto moved = screen.windows_named("Tapestro");
        return !moved.empty() && moved.front().x == icon.x + 200 && moved.front().y == icon.y - 100;
    }));
    EXPECT_TRUE(screen.windows_named("System Menu").empty());
    EXPECT_EQ(wallpaper(), "C:\\PICS\\A.BMP");
}

TEST_F(OnTheDesktop, TheSettingsDialogShowsItsControlsWhereTheTemplatePutsThem)
{
    home.two_bitmaps();
    start();
    click(icon_centre());
    ASSERT_TRUE(screen.wait_for_window("System Menu"));
    keys("t");  // Se&ttings...
    const auto dialog = screen.wait_for_window("Tapestro Setup");
    ASSERT_TRUE(dialog);
    const win16::Image captured = screen.capture(*dialog);
    const int top = win16::look::client_top(true);
    for (int id : {IDOK, IDCANCEL, IDC_RANDOMIZE, IDC_BROWSE, IDC_HELPBTN}) {
        // A 3D push button: a black outline, a white bevel inside it.
        const Rect button = control_rect(IDD_SETTINGS, id);
        const int left = win16::look::client_left + button.x;
        const int middle = top + button.y + button.height / 2;
        EXPECT_EQ(captured.at(left, middle), 0x000000u) << "button " << id;
        EXPECT_EQ(captured.at(left + 2, middle), 0xFFFFFFu) << "button " << id;
    }
    // The edit box: white inside its black border.
    const Rect edit = control_rect(IDD_SETTINGS, IDC_TIME);
    EXPECT_EQ(captured.at(win16::look::client_left + edit.x, top + edit.y + edit.height / 2), 0x000000u);
    EXPECT_EQ(captured.at(win16::look::client_left + edit.x + edit.width - 3, top + edit.y + edit.height / 2),
              0xFFFFFFu);
    screenshot("settings");

    // Its owner takes no input meanwhile: a click on the icon opens nothing.
    click(icon_centre());
    EXPECT_FALSE(screen.wait_for_window("System Menu", 1, 1s));

    // Alt+R is the Randomize button: a change while the dialog stays up.
    keys("alt+r");
    EXPECT_EQ(wallpaper_after("C:\\PICS\\A.BMP"), "C:\\PICS\\B.BMP");
    EXPECT_FALSE(screen.windows_named("Tapestro Setup").empty());
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Tapestro Setup"));
}

TEST_F(OnTheDesktop, TheAboutBoxShowsItsLogoOnePixelInsideItsFrame)
{
    home.two_bitmaps();
    start();
    click(icon_centre());
    ASSERT_TRUE(screen.wait_for_window("System Menu"));
    keys("a");  // &About...
    // The About box has no caption, so no name: it is the window of its size.
    const int width = win16::look::framed_width(win16::dialog_units_to_x(237));
    const int height = win16::look::framed_height(win16::dialog_units_to_y(134), false);
    const auto about_box = [&]() -> std::optional<Rect> {
        for (const Rect& window : screen.windows_named(""))
            if (window.width == width && window.height == height)
                return window;
        return std::nullopt;
    };
    ASSERT_TRUE(wait_until([&] { return about_box().has_value(); }));
    const Rect frame = control_rect(IDD_ABOUT, IDC_LOGO);
    const int left = win16::look::client_left + frame.x;
    const int top = win16::look::client_top(false) + frame.y;
    const win16::Image logo = resource_picture(win16::ResourceType::bitmap, "Quillmark");
    // Once it is painted.
    EXPECT_TRUE(wait_until(
        [&] { return static_cast<bool>(shows(screen.capture(*about_box()), left + 1, top + 1, logo)); }));
    const win16::Image captured = screen.capture(*about_box());
    EXPECT_TRUE(shows(captured, left + 1, top + 1, logo));
    screenshot("about-box");
    EXPECT_EQ(captured.at(left, top + 10), 0xFFFFFFu);  // the white frame
    // A click on OK closes it.
    const Rect ok = control_rect(IDD_ABOUT, IDOK);
    const Rect shown = *about_box();
    click({static_cast<short>(shown.x + win16::look::client_left + ok.x + ok.width / 2),
           static_cast<short>(shown.y + win16::look::client_top(false) + ok.y + ok.height / 2)});
    EXPECT_TRUE(wait_until([&] { return !about_box(); }));
}

TEST_F(OnTheDesktop, AMessageBoxIsARealWindowThatTheKeyboardAnswers)
{
    // One bitmap only: a change says so in a box.
    home.write_file("pics/A.BMP", solid_bmp(2, 2, 0xFF0000));
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n");
    start();
    click(icon_centre(), 2);
    const auto box = screen.wait_for_window("Tapestro", 2);
    ASSERT_TRUE(box);
    EXPECT_GT(box->width, 200);
    screenshot("message-box");
    keys("Return");
    EXPECT_TRUE(screen.window_gone("Tapestro", 2));
}

TEST_F(OnTheDesktop, FilesDroppedOnTheIconBecomeTheWallpaper)
{
    home.two_bitmaps();
    const std::string green = home.write_file("drop/green one.bmp", solid_bmp(2, 2, 0x00FF00)).string();
    const std::string other = home.write_file("drop/green two.bmp", solid_bmp(2, 2, 0x00FF00)).string();
    start();
    const POINT at = icon_centre();
    const ProcessResult dropped =
        run_process({XDND_SOURCE_BINARY, std::to_string(at.x), std::to_string(at.y), green, other});
    EXPECT_EQ(dropped.exit_code, 0) << dropped.output;
    const std::string now = wallpaper_after("C:\\PICS\\A.BMP");
    EXPECT_TRUE(now.starts_with("C:\\DROP\\GREEN")) << now;
    // The root window shows it.
    EXPECT_TRUE(wait_until([&] {
        return screen.capture({screen_width / 2, screen_height / 2, 1, 1}).at(0, 0) == 0x00FF00u;
    }));
}

TEST_F(OnTheDesktop, TheWallpaperIsTheRootPixmapAndOtherSettersCanTakeOverAndHandBack)
{
    home.two_bitmaps();
    home.write_file("other.bmp", solid_bmp(4, 4, 0x00FF00));
    start();
    click(icon_centre(), 2);
    EXPECT_EQ(wallpaper_after("C:\\PICS\\A.BMP"), "C:\\PICS\\B.BMP");
    EXPECT_TRUE(wait_until([&] { return screen.capture({screen_width / 2, screen_height / 2, 1, 1}).at(0, 0) == 0x0000FFu; }));
    const unsigned long ours = screen.root_pixmap();
    EXPECT_NE(ours, 0u);

    EXPECT_EQ(run_process({"/usr/bin/hsetroot", "-center", (home.home() / "other.bmp").string()}).exit_code, 0);
    const unsigned long theirs = screen.root_pixmap();
    EXPECT_NE(theirs, ours);
    EXPECT_FALSE(screen.pixmap_exists(ours));

    click(icon_centre(), 2);
    EXPECT_EQ(wallpaper_after("C:\\PICS\\B.BMP"), "C:\\PICS\\A.BMP");
    EXPECT_TRUE(wait_until([&] { return screen.root_pixmap() != theirs; }));
    EXPECT_FALSE(screen.pixmap_exists(theirs));
    EXPECT_EQ(screen.capture({screen_width / 2, screen_height / 2, 1, 1}).at(0, 0), 0xFF0000u);

    // The wallpaper stays after the program ends.
    program->signal(SIGTERM);
    program->wait();
    EXPECT_TRUE(screen.pixmap_exists(screen.root_pixmap()));
    EXPECT_EQ(screen.capture({screen_width / 2, screen_height / 2, 1, 1}).at(0, 0), 0xFF0000u);
}

TEST_F(OnTheDesktop, BrowseOpensTheOpenDialogWhoseChoiceBecomesTheWallpaper)
{
    home.two_bitmaps();
    start();
    click(icon_centre());
    ASSERT_TRUE(screen.wait_for_window("System Menu"));
    keys("t");
    ASSERT_TRUE(screen.wait_for_window("Tapestro Setup"));
    ASSERT_TRUE(screen.wait_for_focus("Tapestro Setup"));
    keys("alt+b");  // &Browse...
    ASSERT_TRUE(screen.wait_for_window("Wallpaper Bitmap"));
    screenshot("open-dialog");
    // The name box has the focus with its text selected: typing replaces it.
    ASSERT_TRUE(screen.wait_for_focus("Wallpaper Bitmap"));
    type("b.bmp");
    keys("Return");
    EXPECT_TRUE(screen.window_gone("Wallpaper Bitmap"));
    EXPECT_EQ(wallpaper_after("C:\\PICS\\A.BMP"), "C:\\PICS\\B.BMP");
    // The keyboard is back with the settings dialog.
    ASSERT_TRUE(screen.wait_for_focus("Tapestro Setup"));
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Tapestro Setup"));
}

TEST_F(OnTheDesktop, HelpOpensAtItsIndexAndClosesWithTheProgram)
{
    home.two_bitmaps();
    start();
    click(icon_centre());
    ASSERT_TRUE(screen.wait_for_window("System Menu"));
    keys("h");  // &Help
    ASSERT_TRUE(screen.wait_for_window("Tapestro Help"));
    screenshot("help");
    // It has the keyboard: Escape closes it.
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Tapestro Help"));
    click(icon_centre());
    ASSERT_TRUE(screen.wait_for_window("System Menu"));
    keys("h");
    ASSERT_TRUE(screen.wait_for_window("Tapestro Help"));
    click(icon_centre());
    ASSERT_TRUE(screen.wait_for_window("System Menu"));
    keys("c");  // &Close: nothing changed, so nothing is asked
    EXPECT_EQ(program->wait().exit_code, 0);
    EXPECT_TRUE(screen.window_gone("Tapestro Help"));
}

TEST_F(OnTheDesktop, TheWallpaperIsTiledWhenTheProfileSaysSo)
{
    home.two_bitmaps("TileWallpaper=1\n");
    start();
    click(icon_centre(), 2);
    EXPECT_EQ(wallpaper_after("C:\\PICS\\A.BMP"), "C:\\PICS\\B.BMP");
    // The 2 x 2 blue bitmap covers the whole screen, corners too.
    EXPECT_TRUE(wait_until([&] { return screen.capture({0, 0, 1, 1}).at(0, 0) == 0x0000FFu; }));
    EXPECT_EQ(screen.capture({screen_width - 1, screen_height - 100, 1, 1}).at(0, 0), 0x0000FFu);
}

TEST_F(OnTheDesktop, EveryControlOfTheSettingsDialogTakesThePointer)
{
    home.two_bitmaps();
    home.write_file(".config/tapestro/WIN.INI",
                    "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n[Tapestro]\nAutoChange=On\nAutoInterval=30\n");
    start();
    const Rect client = open_settings();
    const Rect time = control_rect(IDD_SETTINGS, IDC_TIME);
    const POINT time_inside = on_control(client, IDC_TIME, time.width - 4);
    const Rect label = control_rect(IDD_SETTINGS, IDC_TIMELABEL);
    const auto label_is_black = [&] {
        const win16::Image shown = screen.capture({client.x + label.x, client.y + label.y, label.width, label.height});
        return std::count(shown.pixels.begin(), shown.pixels.end(), 0x000000u) > 20;
    };
    EXPECT_TRUE(label_is_black());
    // Off and On lie inside the group box: each click reaches its button,
    // which greys the count's label and units or gives them back.
    click(on_control(client, IDC_OFF, 4));
    EXPECT_TRUE(wait_until([&] { return !label_is_black(); })) << "Off greys the interval";
    click(on_control(client, IDC_ON, 4));
    EXPECT_TRUE(wait_until(label_is_black)) << "On gives it back";

    // The units list opens on a click and a click chooses "hours"; the list
    // shows whole, below its field.
    click(on_control(client, IDC_UNITS, -1, win16::combo_field_height / 2));
    const Rect units = control_rect(IDD_SETTINGS, IDC_UNITS);
    const int last_item_y = client.y + units.y + win16::combo_field_height + 2 * win16::combo_item_height + 8;
    EXPECT_TRUE(wait_until([&] {
        return screen.capture({client.x + units.x + 2, last_item_y, 1, 1}).at(0, 0) == 0xFFFFFFu;
    }));
    screenshot("settings-units-open");
    click({client.x + units.x + units.width / 2,
           client.y + units.y + win16::combo_field_height + win16::combo_item_height + 8});

    // The count: a click puts the caret in the field, the old digits go and 2 is typed.
    click(time_inside);
    keys("End BackSpace BackSpace BackSpace BackSpace");
    type("2");
    screenshot("settings-by-pointer");
    click(on_control(client, IDOK));
    EXPECT_TRUE(screen.window_gone("Tapestro Setup"));

    // Closing asks to save the new interval; a click on Yes saves it.
    click(icon_centre());
    ASSERT_TRUE(screen.wait_for_window("System Menu"));
    keys("c");  // &Close
    const auto box = screen.wait_for_window("Settings Have Changed");
    ASSERT_TRUE(box);
    win16::MessageBoxRequest request;
    request.caption = "Settings Have Changed";
    request.text = "Save Tapestro settings?\n\n   AutoChange: On\n   AutoInterval: 120 mins";
    request.style = MB_YESNOCANCEL | MB_ICONQUESTION;
    const win16::DialogTemplate layout = win16::message_box_template(request, {screen_width, screen_height});
    for (const win16::DialogItemTemplate& item : layout.items)
        if (item.id == IDYES)
            click({box->x + win16::look::client_left + win16::dialog_units_to_x(item.x + item.cx / 2),
                   box->y + win16::look::client_top(true) + win16::dialog_units_to_y(item.y + item.cy / 2)});
    EXPECT_EQ(program->wait().exit_code, 0);
    EXPECT_NE(profile().find("AutoInterval=120"), std::string::npos) << profile();
    EXPECT_NE(profile().find("AutoChange=On"), std::string::npos) << profile();
}

TEST_F(OnTheDesktop, TheSettingsDialogsButtonsClickOnlyWhenReleasedOnThem)
{
    home.two_bitmaps();
    start();
    const Rect client = open_settings();
    // Pressed on Cancel, dragged off and released elsewhere: no click.
    const POINT cancel = on_control(client, IDCANCEL);
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(cancel.x) + " " + std::to_string(cancel.y) +
                        " mousedown 1 sleep 0.1 mousemove_relative 0 60 sleep 0.1 mouseup 1"));
    EXPECT_FALSE(screen.window_gone("Tapestro Setup", 1, 1s));
    // Randomize changes the wallpaper with the dialog up; Help opens the help.
    click(on_control(client, IDC_RANDOMIZE));
    EXPECT_EQ(wallpaper_after("C:\\PICS\\A.BMP"), "C:\\PICS\\B.BMP");
    // Browse opens the Open dialog; its Cancel closes it.
    click(on_control(client, IDC_BROWSE));
    ASSERT_TRUE(screen.wait_for_window("Wallpaper Bitmap"));
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Wallpaper Bitmap"));
    // The settings dialog takes the pointer again: Help opens the help.
    click(on_control(client, IDC_HELPBTN));
    EXPECT_TRUE(screen.wait_for_window("Tapestro Help"));
    EXPECT_FALSE(screen.windows_named("Tapestro Setup").empty());
}

// The help viewer as a person uses it: a jump and Back, Search by keyword,
// History, the scroll bar and the keys, Escape. Which topic shows is read
// from the screen: its title, drawn where the look draws it.
class HelpOnTheDesktop : public OnTheDesktop {
protected:
    void open_help()
    {
        start();
        click(icon_centre());
        ASSERT_TRUE(screen.wait_for_window("System Menu"));
        keys("h");  // &Help
        const auto window = screen.wait_for_window("Tapestro Help");
        ASSERT_TRUE(window);
        client = {window->x + win16::look::client_left, window->y + win16::look::client_top(true),
                  win16::help::viewer_width, win16::help::viewer_height};
        std::ifstream in(HELP_SOURCE_FILE, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        file = *win16::help::parse_help_file(text.str()).file;
    }
    const win16::help::Topic& topic(const std::string& name) const { return *file.find(name); }
    POINT at(int x, int y) const { return {static_cast<short>(client.x + x), static_cast<short>(client.y + y)}; }
    POINT at(const win16::help::Area& area) const { return at(area.x + area.width / 2, area.y + area.height / 2); }
    // Whether the topic shows scrolled up by scroll pixels: the first piece
    // of its text that is then wholly in view shows where the look draws it.
    bool shows_topic(const std::string& name, int scroll = 0)
    {
        const auto layout = win16::help::lay_out_topic(topic(name), win16::help::text_area().width);
        const win16::help::PlacedText* piece = nullptr;
        for (const auto& candidate : layout.pieces)
            if (candidate.y >= scroll && candidate.jump.empty()) {
                piece = &candidate;
                break;
            }
        if (!piece)
            return false;
        win16::Image text;
        text.width = piece->width;
        text.height = win16::system_font_height;
        text.pixels.assign(static_cast<std::size_t>(text.width) * text.height, win16::look::white);
        win16::look::Canvas canvas(text);
        win16::look::draw_plain_text(canvas, 0, 0, piece->text, win16::look::black);
        const int y = win16::help::text_area().y + piece->y - scroll;
        return wait_until([&] {
            return static_cast<bool>(
                shows(screen.capture({client.x, client.y, client.width, client.height}), piece->x, y, text));
        });
    }
    // Where the jump to the topic lies in a topic scrolled to the top.
    POINT jump_in(const std::string& from, const std::string& to) const
    {
        const auto layout = win16::help::lay_out_topic(topic(from), win16::help::text_area().width);
        for (const auto& piece : layout.pieces)
            if (piece.jump == to)
                return at(piece.x + 4, win16::help::text_area().y + piece.y + 8);
        ADD_FAILURE() << "no jump to " << to << " in " << from;
        return {};
    }
    // The screen's pixel at a point of the client area.
    std::uint32_t pixel(int x, int y) { return screen.capture({client.x + x, client.y + y, 1, 1}).at(0, 0); }

    Rect client;
    win16::help::HelpFile file;
};

TEST_F(HelpOnTheDesktop, ContentsAJumpBackSearchAndHistory)
{
    home.two_bitmaps();
    open_help();
    EXPECT_TRUE(shows_topic("contents"));
    screenshot("help-contents");

    click(jump_in("contents", "settings"));
    EXPECT_TRUE(shows_topic("settings"));
    click(at(win16::help::button_area(win16::help::Button::back)));
    EXPECT_TRUE(shows_topic("contents"));

    click(at(win16::help::button_area(win16::help::Button::search)));
    ASSERT_TRUE(screen.wait_for_window("Search"));
    type("wmsg");
    screenshot("help-search");
    keys("Return");  // Show Topics
    keys("Return");  // Go To
    EXPECT_TRUE(screen.window_gone("Search"));
    EXPECT_TRUE(shows_topic("wmsg"));
    screenshot("help-wmsg");

    // History, latest first: wmsg, contents, settings.
    keys("t");
    ASSERT_TRUE(screen.wait_for_window("History"));
    screenshot("help-history");
    keys("Down Down Return");
    EXPECT_TRUE(screen.window_gone("History"));
    EXPECT_TRUE(shows_topic("settings"));

    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Tapestro Help"));
    // The program runs on.
    click(icon_centre());
    EXPECT_TRUE(screen.wait_for_window("System Menu"));
    keys("Escape");
}

TEST_F(HelpOnTheDesktop, ScrolledWithTheBarAndTheKeys)
{
    home.two_bitmaps();
    open_help();
    click(jump_in("contents", "win-ini"));
    ASSERT_TRUE(shows_topic("win-ini"));
    win16::help::HelpViewer state;
    state.layout = win16::help::lay_out_topic(topic("win-ini"), win16::help::text_area().width);
    const int most = win16::help::max_scroll(state);
    ASSERT_GT(most, 32);
    const win16::help::Area top_thumb = win16::help::scroll_thumb_area(state);
    state.scroll = most;
    const win16::help::Area bottom_thumb = win16::help::scroll_thumb_area(state);
    const int thumb_x = top_thumb.x + top_thumb.width / 2;
    auto thumb_at = [&](const win16::help::Area& thumb) {
        return wait_until([&] { return pixel(thumb_x, thumb.y) == win16::look::black; });
    };

    keys("Down Down");
    EXPECT_TRUE(shows_topic("win-ini", 32));
    keys("End");
    EXPECT_TRUE(thumb_at(bottom_thumb));
    screenshot("help-scrolled-to-the-end");
    keys("Home");
    EXPECT_TRUE(shows_topic("win-ini"));
    EXPECT_TRUE(thumb_at(top_thumb));

    click(at(win16::help::scroll_down_area()));
    EXPECT_TRUE(shows_topic("win-ini", 16));
    click(at(win16::help::scroll_up_area()));
    EXPECT_TRUE(shows_topic("win-ini"));
    // The thumb dragged down to the end of the track, and back up.
    const POINT grab = at(thumb_x, top_thumb.y + top_thumb.height / 2);
    const POINT end = at(thumb_x, win16::help::scroll_down_area().y - 1);
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(grab.x) + " " + std::to_string(grab.y) + " mousedown 1"));
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(end.x) + " " + std::to_string(end.y - 20)));
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(end.x) + " " + std::to_string(end.y) + " mouseup 1"));
    EXPECT_TRUE(thumb_at(bottom_thumb));
    // The track above the thumb pages back up.
    for (int page = 0; page < 4; ++page)
        click(at(thumb_x, win16::help::scroll_up_area().y + win16::help::scroll_bar_width + 2));
    EXPECT_TRUE(shows_topic("win-ini"));

    click(at(8, 8));  // File
    keys("x");        // E&xit
    EXPECT_TRUE(screen.window_gone("Tapestro Help"));
}

TEST_F(OnTheDesktop, TheOpenDialogsDriveListOpensWholeBelowTheDialogAndItsLastItemTakesAClick)
{
    home.two_bitmaps();
    start();
    open_settings();
    keys("alt+b");  // &Browse...
    const auto open = screen.wait_for_window("Wallpaper Bitmap");
    ASSERT_TRUE(open);
    const int left = open->x + win16::look::client_left;
    const int top = open->y + win16::look::client_top(true);
    // The drives list box: 110, 114 in dialog units, 92 wide.
    const POINT field {left + win16::dialog_units_to_x(110) + 20,
                       top + win16::dialog_units_to_y(114) + win16::combo_field_height / 2};
    const win16::Image before = screen.capture({field.x - 16, field.y - 6, 40, 12});
    click(field);
    // The list is a window of its own: it shows past the dialog's bottom edge.
    const int below_dialog = open->y + open->height + 2;
    ASSERT_TRUE(wait_until([&] { return screen.capture({field.x, below_dialog, 1, 1}).at(0, 0) == 0xFFFFFFu; }))
        << "the list shows below the dialog";
    screenshot("open-drives-list");
    // Its last item is the last row of white above the list's bottom line.
    int bottom = below_dialog;
    while (bottom < screen_height - 1 && screen.capture({field.x, bottom + 1, 1, 1}).at(0, 0) != 0x000000u)
        ++bottom;
    click({field.x, bottom - win16::combo_item_height / 2});
    EXPECT_TRUE(wait_until([&] { return screen.capture({field.x, below_dialog, 1, 1}).at(0, 0) != 0xFFFFFFu; }))
        << "the list closes";
    EXPECT_TRUE(wait_until([&] { return screen.capture({field.x - 16, field.y - 6, 40, 12}).pixels != before.pixels; }))
        << "another drive shows in the field";
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Wallpaper Bitmap"));
}

// The same program under a real window manager, openbox, started in the
// test's own display and ended by its process id.
class UnderOpenbox : public OnTheDesktop {
protected:
    UnderOpenbox() { start_window_manager(); }
    ~UnderOpenbox() override
    {
        program.reset();
        window_manager.reset();
    }
    void start_window_manager()
    {
        window_manager.emplace(std::vector<std::string> {"/usr/bin/openbox", "--sm-disable"});
        // Managing once it names its check window on the root.
        EXPECT_TRUE(wait_until([] {
            const ProcessResult root = run_process({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
            return root.output.find("window id") != std::string::npos;
        }));
        std::this_thread::sleep_for(200ms);
    }
    // The settings dialog has the keyboard: Alt+R, its Randomize, changes
    // the wallpaper from A to B, and Escape closes it.
    void randomize_and_close_settings()
    {
        ASSERT_TRUE(screen.wait_for_focus("Tapestro Setup"));
        keys("alt+r");
        EXPECT_EQ(wallpaper_after("C:\\PICS\\A.BMP"), "C:\\PICS\\B.BMP");
        ASSERT_TRUE(screen.wait_for_focus("Tapestro Setup"));
        keys("Escape");
        EXPECT_TRUE(screen.window_gone("Tapestro Setup"));
    }
    // The icon, found again where the window manager that framed it anew
    // has put it, opens its menu right above it.
    void open_menu_of_reframed_icon()
    {
        const auto moved = screen.wait_for_window("Tapestro");
        ASSERT_TRUE(moved);
        icon = *moved;
        click(icon_centre());
        const auto menu = screen.wait_for_window("System Menu");
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->y + menu->height, icon.y);
    }

    std::optional<BackgroundProcess> window_manager;
};

TEST_F(UnderOpenbox, TheKeyboardComesBackToTheSettingsDialogWhenItsDialogsEnd)
{
    home.two_bitmaps();
    start();
    open_settings();
    // A name that is not there: the Open dialog complains in a box; Enter
    // there reaches the box, Escape the Open dialog made again, and Alt+R
    // the settings dialog, whose Randomize changes the wallpaper.
    ASSERT_TRUE(screen.wait_for_focus("Tapestro Setup"));
    keys("alt+b");
    const auto dialog = screen.wait_for_window("Wallpaper Bitmap");
    ASSERT_TRUE(dialog);
    // The box has the dialog's title but not its size.
    const auto only_the_dialog = [&](bool dialog_shown) {
        return wait_until([&] {
            const std::vector<Rect> shown = screen.windows_named("Wallpaper Bitmap");
            return shown.size() == 1 && (shown.front().width == dialog->width) == dialog_shown;
        });
    };
    ASSERT_TRUE(screen.wait_for_focus("Wallpaper Bitmap"));
    type("nothere.bmp");
    keys("Return");
    ASSERT_TRUE(only_the_dialog(false));
    std::this_thread::sleep_for(500ms);
    screenshot("openbox-complaint");
    ASSERT_TRUE(screen.wait_for_focus("Wallpaper Bitmap"));
    keys("Return");
    ASSERT_TRUE(only_the_dialog(true));
    ASSERT_TRUE(screen.wait_for_focus("Wallpaper Bitmap"));
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Wallpaper Bitmap"));
    ASSERT_TRUE(screen.wait_for_focus("Tapestro Setup"));
    screenshot("openbox-settings-again");
    randomize_and_close_settings();
}

TEST_F(UnderOpenbox, TheIconIsOnEveryDesktopAndOutlivesTheWindowManager)
{
    home.two_bitmaps();
    start();
    ASSERT_TRUE(xdotool("set_desktop 1"));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(screen.windows_named("Tapestro").empty()) << "the icon shows on the second desktop";
    ASSERT_TRUE(xdotool("set_desktop 0"));

    // Killed while the icon and a dialog are up, and started again.
    open_settings();
    window_manager->signal(SIGKILL);
    window_manager->wait();
    std::this_thread::sleep_for(300ms);
    start_window_manager();
    EXPECT_TRUE(screen.wait_for_window("Tapestro Setup"));
    ASSERT_TRUE(screen.wait_for_focus("Tapestro Setup"));
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Tapestro Setup"));
    // The program lives on and its icon still opens its menu.
    ASSERT_NO_FATAL_FAILURE(open_menu_of_reframed_icon());
    screenshot("openbox-menu-after-restart");
    keys("Escape");
}

TEST_F(UnderOpenbox, ASecondOpenboxReplacingTheFirstLeavesTheIconAndTheDialogWorking)
{
    home.two_bitmaps();
    start();
    open_settings();
    const auto check_window = [] { return run_process({"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output; };
    const std::string first_check = check_window();
    BackgroundProcess replacement({"/usr/bin/openbox", "--sm-disable", "--replace"});
    // The second manages once it names a check window of its own. The first
    // is not waited for: under load it can hang in its own XCloseDisplay
    // (libXext taking the display's lock again for an event that arrives
    // meanwhile), which is no business of ours.
    EXPECT_TRUE(wait_until([&] {
        const std::string now = check_window();
        return now.find("window id") != std::string::npos && now != first_check;
    }));
    window_manager.reset();
    std::this_thread::sleep_for(300ms);
    screenshot("openbox-replaced");
    // The dialog has the keyboard again.
    ASSERT_NO_FATAL_FAILURE(randomize_and_close_settings());
    ASSERT_NO_FATAL_FAILURE(open_menu_of_reframed_icon());
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("System Menu"));
}

TEST_F(UnderOpenbox, HelpFromTheSettingsDialogTakesTheKeyboardAndEscapeGivesItBack)
{
    home.two_bitmaps();
    start();
    const Rect client = open_settings();
    click(on_control(client, IDC_HELPBTN));
    ASSERT_TRUE(screen.wait_for_window("Tapestro Help"));
    EXPECT_TRUE(screen.wait_for_focus("Tapestro Help"));
    screenshot("openbox-help");
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Tapestro Help"));
    randomize_and_close_settings();
}

// A window manager that died and left its check window named on the root:
// the window is gone, or the id was never a window. Reading it (the Task
// List asks which window manager runs) ends nothing.
TEST_F(OnTheDesktop, AStaleWindowManagerCheckOnTheRootEndsNothing)
{
    home.two_bitmaps();
    start();
    for (const unsigned long stale : {Screen::gone_check_window(), 0x3FFFFF1ul}) {
        screen.name_wm_check_window(stale);
        click(icon_centre());
        ASSERT_TRUE(screen.wait_for_window("System Menu")) << program->output();
        keys("w");  // S&witch To...
        EXPECT_TRUE(screen.wait_for_window("Task List")) << program->output();
        keys("Escape");
        EXPECT_TRUE(screen.window_gone("Task List"));
    }
    screen.name_wm_check_window(0);
    // The program runs on: its menu opens the settings dialog.
    open_settings();
    keys("Escape");
    EXPECT_TRUE(screen.window_gone("Tapestro Setup"));
}

}  // namespace
