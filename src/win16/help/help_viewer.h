// The help viewer: a top-level window of the core ("HelpViewer") that shows
// a help file's topics with a menu bar, a button bar (Contents, Search,
// Back, History), the topic text with its jumps, and a vertical scroll bar.
// Its window procedure handles the pointer and the keys; the look paints it
// from the state below, so a front end shows it as any other top-level
// window.
#pragma once

#include <string>
#include <vector>

#include "help/help_file.h"
#include "help/topic_layout.h"
#include "win16.h"

namespace win16::help {

inline constexpr char viewer_class_name[] = "HelpViewer";

// A part of the viewer's client area, in its pixels.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

inline constexpr int viewer_width = 576;  // the client area's size
inline constexpr int viewer_height = 400;
inline constexpr int menu_bar_height = 20;
inline constexpr int button_bar_height = 32;  // the line below it included
inline constexpr int scroll_bar_width = 16;
inline constexpr int menu_row_height = 18;
inline constexpr std::size_t max_bookmarks = 9;

enum class Button { contents, search, back, history };
inline constexpr int button_count = 4;

struct ViewerMenu {
    std::string title;  // "&File"
    std::vector<std::string> items;
};

// What the viewer shows now.
struct HelpViewer {
    std::string file_name;  // as the program named it
    HelpFile file;
    std::size_t topic = 0;  // into file.topics
    TopicLayout layout;
    int scroll = 0;  // pixels of the topic above the text area
    std::vector<std::size_t> back;     // the topics to go back to, latest last
    std::vector<std::size_t> history;  // topics seen, latest last, each once
    std::vector<std::size_t> bookmarks;
    int open_menu = -1;    // the menu dropped down; -1 for none
    int menu_item = -1;    // its highlighted item
    int pressed = -1;      // the button held down, as Button
    int focused_jump = -1;  // into layout.pieces; -1 for none
    bool dragging_thumb = false;
};

// The viewer's parts for its client area.
Area menu_title_area(int index);
Area menu_drop_area(const HelpViewer&, int menu);
Area button_area(Button);
Area text_area();
Area scroll_up_area();
Area scroll_down_area();
Area scroll_thumb_area(const HelpViewer&);
// The menus with the items they hold now (Bookmark lists the bookmarks).
std::vector<ViewerMenu> viewer_menus(const HelpViewer&);
const char* button_label(Button);
bool button_enabled(const HelpViewer&, Button);
// How far the topic can scroll.
int max_scroll(const HelpViewer&);

// The viewer behind a handle; null for any other window.
const HelpViewer* find_help_viewer(HWND);
// The viewer window, 0 when none is open.
HWND help_viewer_window();

// Opens a viewer on a help file already read, at its contents; name is
// the file's name as the program gave it. 0 when it cannot be made.
HWND open_help_viewer(const std::string& name, HelpFile file);

// WinHelp's commands: HELP_QUIT closes the viewer; HELP_INDEX (and every
// other command) opens the file at its contents, HELP_KEY at the topic of
// the keyword data points to. The file is looked for where the program is
// installed; a file that cannot be read or parsed shows an error topic.
bool show_help(const std::string& file, UINT command, DWORD data);

// Where a help file that a program names ("TAPESTRO.HLP") is installed:
// with the program's data files (kernel/install_dirs.h), under its own
// name's final part.
std::string installed_help_path(const std::string& file);

}  // namespace win16::help
