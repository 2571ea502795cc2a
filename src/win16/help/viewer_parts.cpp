// Where the help viewer's parts lie, and what its menus and buttons hold.
#include <algorithm>

#include "gdi/system_font.h"
#include "help/help_viewer.h"
#include "user/controls/controls.h"

namespace win16::help {

namespace {

constexpr int menu_title_padding = 8;  // on each side of a menu's title
constexpr int menu_text_margin = 32;   // around a drop-down item's text
constexpr int button_width = 80;
constexpr int button_height = 22;
constexpr int button_gap = 4;

const char* const menu_titles[] = {"&File", "&Edit", "&Bookmark", "&Help"};

int text_top() { return menu_bar_height + button_bar_height; }

}  // namespace

std::vector<ViewerMenu> viewer_menus(const HelpViewer& viewer)
{
    std::vector<ViewerMenu> menus = {
        {menu_titles[0], {"E&xit"}},
        {menu_titles[1], {"&Copy"}},
        {menu_titles[2], {"&Define"}},
        {menu_titles[3], {"&Contents", "&Search for Help On..."}},
    };
    for (std::size_t i = 0; i < viewer.bookmarks.size(); ++i)
        menus[2].items.push_back("&" + std::to_string(i + 1) + " "
                                 + label_showing_ampersands(viewer.file.topics[viewer.bookmarks[i]].title));
    return menus;
}

Area menu_title_area(int index)
{
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += system_font_text_width(shown_label(menu_titles[i])) + 2 * menu_title_padding;
    return {x, 0, system_font_text_width(shown_label(menu_titles[index])) + 2 * menu_title_padding,
            menu_bar_height - 1};
}

Area menu_drop_area(const HelpViewer& viewer, int menu)
{
    const ViewerMenu items = viewer_menus(viewer)[static_cast<std::size_t>(menu)];
    int widest = 0;
    for (const std::string& item : items.items)
        widest = std::max(widest, system_font_text_width(shown_label(item)));
    return {menu_title_area(menu).x, menu_bar_height - 1, widest + menu_text_margin + 2,
            static_cast<int>(items.items.size()) * menu_row_height + 2};
}

const char* button_label(Button button)
{
    switch (button) {
    case Button::contents: return "&Contents";
    case Button::search: return "&Search";
    case Button::back: return "&Back";
    case Button::history: return "His&tory";
    }
    return "";
}

bool button_enabled(const HelpViewer& viewer, Button button)
{
    switch (button) {
    case Button::back: return !viewer.back.empty();
    case Button::search:
        return std::any_of(viewer.file.topics.begin(), viewer.file.topics.end(),
                           [](const Topic& topic) { return !topic.keywords.empty(); });
    default: return true;
    }
}

Area button_area(Button button)
{
    const int index = static_cast<int>(button);
    return {button_gap + index * (button_width + button_gap), menu_bar_height + (button_bar_height - 1 - button_height) / 2,
            button_width, button_height};
}

Area text_area() { return {0, text_top(), viewer_width - scroll_bar_width, viewer_height - text_top()}; }

Area scroll_up_area() { return {viewer_width - scroll_bar_width, text_top(), scroll_bar_width, scroll_bar_width}; }

Area scroll_down_area()
{
    return {viewer_width - scroll_bar_width, viewer_height - scroll_bar_width, scroll_bar_width, scroll_bar_width};
}

int max_scroll(const HelpViewer& viewer) { return std::max(0, viewer.layout.height - text_area().height); }

Area scroll_thumb_area(const HelpViewer& viewer)
{
    const int track_top = text_top() + scroll_bar_width;
    const int range = viewer_height - text_top() - 3 * scroll_bar_width;
    const int limit = max_scroll(viewer);
    const int offset = limit ? viewer.scroll * range / limit : 0;
    return {viewer_width - scroll_bar_width, track_top + offset, scroll_bar_width, scroll_bar_width};
}

}  // namespace win16::help
