/*
 * Runs the help viewer's window: it reads a help file, shows one topic at a time and turns keys,
 * clicks and menu choices into moves between topics. Each window's state is a HelpViewer owned by
 * g_viewers, entered once the window exists and erased on WM_DESTROY. Moves to a topic end in
 * show_topic(), which lays it out afresh; go_to() also records the topic left, for Back.
 * viewer_procedure() passes messages to handle() and repaints after input, so the functions in
 * between only change state. After DestroyWindow the viewer is gone and must not be touched.
 */
#include "help/help_viewer.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "driver.h"
#include "gdi/system_font.h"
#include "help/topic_dialogs.h"
#include "kernel/ascii_case.h"
#include "kernel/install_dirs.h"
#include "user/window_table.h"

namespace win16::help {

namespace {

constexpr int line_step = system_font_height;

std::map<HWND, std::unique_ptr<HelpViewer>> g_viewers;

// Null for a window not yet entered, as while CreateWindow is still running, and for one already
// destroyed.
HelpViewer* viewer_of(HWND hWnd)
{
    const auto it = g_viewers.find(hWnd);
    return it == g_viewers.end() ? nullptr : it->second.get();
}

// Gives a file with at least one topic in every case, since a failure becomes an error topic;
// show_topic() relies on that.
HelpFile read_help_file(const std::string& name)
{
    std::ifstream in(installed_help_path(name), std::ios::binary);
    if (!in)
        return help_file_error(name, {0, "The file is not there or cannot be read."});
    // One byte more than the limit is asked for, so a file that is too large arrives as 1048577
    // bytes and the parser refuses it, without the rest being read.
    std::string text(max_help_file_size + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    ParsedHelpFile parsed = parse_help_file(text);
    return parsed.file ? std::move(*parsed.file) : help_file_error(name, parsed.error);
}

// Callers may aim past either end, because the value is clamped here.
void set_scroll(HelpViewer& viewer, int scroll) { viewer.scroll = std::clamp(scroll, 0, max_scroll(viewer)); }

void show_topic(HelpViewer& viewer, std::size_t topic)
{
    viewer.topic = topic;
    viewer.layout = lay_out_topic(viewer.file.topics[topic], text_area().width);
    viewer.scroll = 0;
    // The index refers to the pieces of the old layout.
    viewer.focused_jump = -1;
    // Each topic is in the history once, the latest last: visiting 0 after 0, 2, 1 leaves 2, 1, 0.
    std::erase(viewer.history, topic);
    viewer.history.push_back(topic);
}

void go_to(HelpViewer& viewer, std::size_t topic)
{
    // Going to the topic already shown keeps the scroll position and adds no step for Back.
    if (topic == viewer.topic)
        return;
    viewer.back.push_back(viewer.topic);
    show_topic(viewer, topic);
}

void go_to_jump(HelpViewer& viewer, const std::string& name)
{
    const Topic* topic = viewer.file.find(name);
    // The address of the topic less the start of the vector is its index.
    if (topic)
        go_to(viewer, static_cast<std::size_t>(topic - viewer.file.topics.data()));
}

void go_back(HelpViewer& viewer)
{
    if (viewer.back.empty())
        return;
    const std::size_t topic = viewer.back.back();
    viewer.back.pop_back();
    // show_topic() and not go_to(): the topic being left must not go back on the stack, or Back
    // would swing between two topics.
    show_topic(viewer, topic);
}

// Clicks, letter keys and menu items all come through here, so a disabled button does nothing
// whichever way it is chosen.
void press(HWND hWnd, HelpViewer& viewer, Button button)
{
    if (!button_enabled(viewer, button))
        return;
    switch (button) {
    case Button::contents: go_to(viewer, 0); break;
    case Button::back: go_back(viewer); break;
    case Button::search:
        if (const auto topic = search_dialog(hWnd, viewer.file))
            go_to(viewer, *topic);
        break;
    case Button::history:
        if (const auto topic = history_dialog(hWnd, viewer.file, viewer.history))
            go_to(viewer, *topic);
        break;
    }
}

// Edit's Copy stays grey: there is no clipboard to copy to.
bool item_enabled(int menu, int /*item*/) { return menu != 1; }

void choose(HWND hWnd, HelpViewer& viewer, int menu, int item)
{
    // Reset before the choice is carried out, as DestroyWindow below takes the viewer with it.
    viewer.open_menu = -1;
    if (menu == 0) {
        DestroyWindow(hWnd);
    } else if (menu == 2 && item > 0) {
        // Item 0 of this menu adds a bookmark and the bookmarks follow, so item 3 is bookmarks[2].
        go_to(viewer, viewer.bookmarks[static_cast<std::size_t>(item - 1)]);
    } else if (menu == 2) {
        // A topic is added once, and none beyond max_bookmarks.
        if (std::find(viewer.bookmarks.begin(), viewer.bookmarks.end(), viewer.topic) == viewer.bookmarks.end()
            && viewer.bookmarks.size() < max_bookmarks)
            viewer.bookmarks.push_back(viewer.topic);
    } else if (menu == 3) {
        press(hWnd, viewer, item == 0 ? Button::contents : Button::search);
    }
}

void open_menu(HelpViewer& viewer, int menu)
{
    viewer.open_menu = menu;
    // -1 means no item is selected, and Enter then does nothing.
    viewer.menu_item = item_enabled(menu, 0) ? 0 : -1;
}

// The jump pieces in reading order, for Tab.
void focus_next_jump(HelpViewer& viewer, bool backward)
{
    const int count = static_cast<int>(viewer.layout.pieces.size());
    // Tries every piece once, the current one last, so a lone jump keeps the focus and a topic
    // without jumps changes nothing.
    for (int step = 1; step <= count; ++step) {
        // With no focus the search starts just outside the list: of 5 pieces, Tab begins at -1 + 1
        // = 0 and Shift+Tab at 5 - 1 = 4.
        const int from = viewer.focused_jump < 0 ? (backward ? count : -1) : viewer.focused_jump;
        // The remainder of a negative number is negative in C++, so count is added: from 0
        // backward, -1 becomes 4.
        const int index = ((from + (backward ? -step : step)) % count + count) % count;
        const PlacedText& piece = viewer.layout.pieces[static_cast<std::size_t>(index)];
        if (piece.jump.empty())
            continue;
        viewer.focused_jump = index;
        // Scrolled into view.
        const int view = text_area().height;
        // Scrolls only as far as needed, leaving the margin above or below the line.
        if (piece.y < viewer.scroll)
            set_scroll(viewer, piece.y - text_margin);
        else if (piece.y + line_step > viewer.scroll + view)
            set_scroll(viewer, piece.y + line_step + text_margin - view);
        return;
    }
}

int mnemonic_of(const std::string& label)
{
    // Its key: the letter upper-cased, as virtual keys are.
    const std::size_t amp = label.find('&');
    // "&File" gives 'F'. A label without '&', or with nothing after it, gives 0.
    if (amp == std::string::npos || amp + 1 >= label.size())
        return 0;
    const char c = label[amp + 1];
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// Needs an open menu, since open_menu is used as an index; key_down() sees to that.
void menu_key(HWND hWnd, HelpViewer& viewer, int key)
{
    const std::vector<ViewerMenu> menus = viewer_menus(viewer);
    const int count = static_cast<int>(menus[static_cast<std::size_t>(viewer.open_menu)].items.size());
    switch (key) {
    case VK_ESCAPE: viewer.open_menu = -1; return;
    // Adding 3 and taking the remainder by 4 is one step left with wrap-around: menu 0 goes to 3.
    case VK_LEFT: open_menu(viewer, (viewer.open_menu + 3) % 4); return;
    case VK_RIGHT: open_menu(viewer, (viewer.open_menu + 1) % 4); return;
    case VK_UP:
    case VK_DOWN:
        // Up adds count - 1, which wraps: in a menu of 3 items, item 0 goes to 2.
        if (item_enabled(viewer.open_menu, 0))
            viewer.menu_item = ((viewer.menu_item < 0 ? 0 : viewer.menu_item) + (key == VK_UP ? count - 1 : 1)) % count;
        return;
    case VK_RETURN:
        if (viewer.menu_item >= 0)
            choose(hWnd, viewer, viewer.open_menu, viewer.menu_item);
        return;
    default:
        for (int i = 0; i < count; ++i)
            if (item_enabled(viewer.open_menu, i)
                && mnemonic_of(menus[static_cast<std::size_t>(viewer.open_menu)].items[static_cast<std::size_t>(i)]) == key) {
                choose(hWnd, viewer, viewer.open_menu, i);
                // The choice may have destroyed the window and the viewer, so the loop must not go
                // on.
                return;
            }
    }
}

void key_down(HWND hWnd, HelpViewer& viewer, int key)
{
    // An open menu takes every key, so Escape closes the menu first and the window only at the
    // next press.
    if (viewer.open_menu >= 0) {
        menu_key(hWnd, viewer, key);
        return;
    }
    // A page is one line less than the view, so one line of the old page stays in sight.
    const int page = text_area().height - line_step;
    switch (key) {
    case VK_ESCAPE: DestroyWindow(hWnd); return;
    case VK_UP: set_scroll(viewer, viewer.scroll - line_step); return;
    case VK_DOWN: set_scroll(viewer, viewer.scroll + line_step); return;
    case VK_PRIOR: set_scroll(viewer, viewer.scroll - page); return;
    case VK_NEXT: set_scroll(viewer, viewer.scroll + page); return;
    case VK_HOME: set_scroll(viewer, 0); return;
    case VK_END: set_scroll(viewer, max_scroll(viewer)); return;
    case VK_TAB: focus_next_jump(viewer, GetKeyState(VK_SHIFT) < 0); return;
    case VK_RETURN:
        if (viewer.focused_jump >= 0)
            go_to_jump(viewer, viewer.layout.pieces[static_cast<std::size_t>(viewer.focused_jump)].jump);
        return;
    case 'C': press(hWnd, viewer, Button::contents); return;
    case 'S': press(hWnd, viewer, Button::search); return;
    case 'B': press(hWnd, viewer, Button::back); return;
    case 'T': press(hWnd, viewer, Button::history); return;
    default: return;
    }
}

// Alt and a menu's letter drops that menu down.
void system_key_down(HelpViewer& viewer, int key)
{
    for (int menu = 0; menu < 4; ++menu)
        if (mnemonic_of(viewer_menus(viewer)[static_cast<std::size_t>(menu)].title) == key)
            open_menu(viewer, menu);
}

void mouse_down(HWND hWnd, HelpViewer& viewer, int x, int y)
{
    SetFocus(hWnd);
    // The release comes here wherever it is, as a drag of the thumb needs.
    SetCapture(hWnd);
    if (viewer.open_menu >= 0) {
        const Area drop = menu_drop_area(viewer, viewer.open_menu);
        const int menu = viewer.open_menu;
        // The menu closes wherever the click falls. Outside the menu and its own title, the click
        // then acts on what lies there.
        viewer.open_menu = -1;
        if (drop.contains(x, y)) {
            // The 1 skips the top pixel row: y = drop.y + 1 + menu_row_height is the start of item
            // 1.
            const int item = (y - drop.y - 1) / menu_row_height;
            if (item_enabled(menu, item))
                choose(hWnd, viewer, menu, item);
            return;
        }
        if (menu_title_area(menu).contains(x, y))
            return;  // a second click on the title closes its menu
    }
    for (int menu = 0; menu < 4; ++menu)
        if (menu_title_area(menu).contains(x, y)) {
            open_menu(viewer, menu);
            return;
        }
    for (int b = 0; b < button_count; ++b)
        if (button_area(Button(b)).contains(x, y) && button_enabled(viewer, Button(b))) {
            // Only noted here; mouse_up() carries it out if the release is on the same button, so
            // sliding off cancels it.
            viewer.pressed = b;
            return;
        }
    const int page = text_area().height - line_step;
    const Area thumb = scroll_thumb_area(viewer);
    // The arrows and the thumb are tested before the track, where a click above or below the thumb
    // moves by a page.
    if (scroll_up_area().contains(x, y))
        set_scroll(viewer, viewer.scroll - line_step);
    else if (scroll_down_area().contains(x, y))
        set_scroll(viewer, viewer.scroll + line_step);
    else if (thumb.contains(x, y))
        viewer.dragging_thumb = true;
    else if (x >= thumb.x && y > text_area().y && y < thumb.y)
        set_scroll(viewer, viewer.scroll - page);
    else if (x >= thumb.x && y >= thumb.y + thumb.height && y < scroll_down_area().y)
        set_scroll(viewer, viewer.scroll + page);
    else if (text_area().contains(x, y)) {
        // From window to layout coordinates: with the text area at 50 and a scroll of 100, a click
        // at y 70 is at 120.
        const int jump = jump_at(viewer.layout, x, y - text_area().y + viewer.scroll);
        if (jump >= 0)
            go_to_jump(viewer, viewer.layout.pieces[static_cast<std::size_t>(jump)].jump);
    }
}

// The thumb follows the pointer, its middle under it.
void drag_thumb(HelpViewer& viewer, int y)
{
    const int track_top = scroll_up_area().y + scroll_bar_width;
    // How far the thumb's top can travel. With a range of 100 and a largest scroll of 400, a top
    // 25 pixels down the track scrolls to 100.
    const int range = scroll_down_area().y - scroll_bar_width - track_top;
    if (range > 0)
        set_scroll(viewer, (y - scroll_bar_width / 2 - track_top) * max_scroll(viewer) / range);
}

void mouse_up(HWND hWnd, HelpViewer& viewer, int x, int y)
{
    ReleaseCapture();
    if (viewer.dragging_thumb) {
        viewer.dragging_thumb = false;
        drag_thumb(viewer, y);
    }
    const int pressed = viewer.pressed;
    // Cleared before press(), which may open a dialog that handles messages of its own.
    viewer.pressed = -1;
    if (pressed >= 0 && button_area(Button(pressed)).contains(x, y))
        press(hWnd, viewer, Button(pressed));
}

// Signed, because a captured mouse also reports points left of or above the window: 0xFFFB is -5.
short x_of(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
short y_of(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

LRESULT handle(HWND hWnd, HelpViewer* viewer, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        key_down(hWnd, *viewer, static_cast<int>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        system_key_down(*viewer, static_cast<int>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        mouse_down(hWnd, *viewer, x_of(lParam), y_of(lParam));
        return 0;
    case WM_LBUTTONUP:
        mouse_up(hWnd, *viewer, x_of(lParam), y_of(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (viewer->dragging_thumb)
            drag_thumb(*viewer, y_of(lParam));
        return 0;
    case WM_COMMAND:
        // The frame's close (Escape's command in a dialog).
        if (wParam == IDCANCEL)
            DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        // Frees the viewer, so nothing that runs after this message may use it.
        g_viewers.erase(hWnd);
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK viewer_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HelpViewer* viewer = viewer_of(hWnd);
    if (!viewer)
        return DefWindowProc(hWnd, message, wParam, lParam);
    const LRESULT result = handle(hWnd, viewer, message, wParam, lParam);
    // Whatever the input did (a Search dialog's choice among it) shows at once.
    const bool input = message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_COMMAND
                    || (message >= WM_MOUSEMOVE && message <= WM_LBUTTONDBLCLK);
    // The input may have closed the window, so it is checked first; the viewer pointer is not used
    // again.
    if (input && IsWindow(hWnd))
        InvalidateRect(hWnd, nullptr, FALSE);
    return result;
}

}  // namespace

// The file needs at least one topic, as the first is shown at once. Returns 0 when the class or
// the window cannot be made.
HWND open_help_viewer(const std::string& file_name, HelpFile file)
{
    // Registered on the first call only; the result is kept, a failure too.
    static const bool registered = [] {
        WNDCLASS cls {};
        cls.lpfnWndProc = viewer_procedure;
        cls.lpszClassName = viewer_class_name;
        return RegisterClass(&cls) != 0;
    }();
    if (!registered)
        return 0;
    auto viewer = std::make_unique<HelpViewer>();
    viewer->file_name = file_name;
    viewer->file = std::move(file);
    const ScreenSize screen = driver().screen_size();
    const std::string title = viewer->file.title.empty() ? "Help" : viewer->file.title;
    const HWND hWnd = CreateWindow(viewer_class_name, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   std::max(0, (screen.width - viewer_width) / 2),
                                   std::max(0, (screen.height - viewer_height) / 2), viewer_width, viewer_height, 0,
                                   0, 0, nullptr);
    if (!hWnd)
        return 0;
    show_topic(*viewer, 0);
    // Entered once its topic is laid out, so the window procedure never finds a half-filled
    // viewer.
    g_viewers[hWnd] = std::move(viewer);
    ShowWindow(hWnd, SW_SHOWNORMAL);
    SetFocus(hWnd);
    return hWnd;
}

namespace {

// The topic whose keywords hold the word (without regard to case).
std::optional<std::size_t> topic_of_keyword(const HelpFile& file, const char* word)
{
    // When several topics have the keyword, the first in the file wins.
    for (std::size_t t = 0; t < file.topics.size(); ++t)
        for (const std::string& keyword : file.topics[t].keywords)
            if (equal_ignoring_ascii_case(keyword, word))
                return t;
    return std::nullopt;
}

}  // namespace

const HelpViewer* find_help_viewer(HWND hWnd) { return viewer_of(hWnd); }

HWND help_viewer_window() { return g_viewers.empty() ? 0 : g_viewers.begin()->first; }

// Reuses the window when it already shows this file, so its history, bookmarks and Back steps
// remain. True means help was shown or closed as asked.
bool show_help(const std::string& file, UINT command, DWORD data)
{
    HWND hWnd = help_viewer_window();
    if (command == HELP_QUIT) {
        if (hWnd)
            DestroyWindow(hWnd);
        return true;
    }
    // Another file replaces the one shown.
    if (hWnd && !equal_ignoring_ascii_case(viewer_of(hWnd)->file_name, file)) {
        DestroyWindow(hWnd);
        hWnd = 0;
    }
    if (!hWnd)
        hWnd = open_help_viewer(file, read_help_file(file));
    if (!hWnd)
        return false;
    HelpViewer& viewer = *viewer_of(hWnd);
    std::optional<std::size_t> topic = 0;
    if (command == HELP_KEY && data)
        topic = topic_of_keyword(viewer.file, reinterpret_cast<const char*>(static_cast<std::uintptr_t>(data)));
    // A keyword that is not found, and every command but HELP_KEY, leads to the contents. In a
    // window just opened this changes nothing, as topic 0 is already shown.
    go_to(viewer, topic.value_or(0));
    viewer.open_menu = -1;
    InvalidateRect(hWnd, nullptr, FALSE);
    SetFocus(hWnd);
    return true;
}

std::string installed_help_path(const std::string& file)
{
    // A DOS path's last part, after its backslashes.
    const std::size_t separator = file.find_last_of("\\/:");
    // Any directory or drive given is dropped: both "C:\APP\APP.HLP" and "C:APP.HLP" look for
    // "APP.HLP".
    return data_path(separator == std::string::npos ? file : file.substr(separator + 1));
}

}  // namespace win16::help
