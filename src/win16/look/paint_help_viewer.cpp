// The help viewer: the white menu bar, the grey button bar, the topic on
// white with its jumps green and underlined, the scroll bar, and a menu
// dropped down over them. Read from the viewer's state only.
#include "gdi/system_font.h"
#include "help/help_viewer.h"
#include "look/control_painters.h"
#include "look/menu.h"
#include "look/scroll_bar.h"
#include "look/text.h"

namespace win16::look {

namespace {

constexpr std::uint32_t jump_green = 0x008000;
constexpr int menu_title_padding = 8;

Rect rect_of(const help::Area& area) { return {area.x, area.y, area.width, area.height}; }

void paint_menu_bar(Canvas& canvas, const help::HelpViewer& viewer)
{
    canvas.fill({0, 0, canvas.width(), help::menu_bar_height - 1}, white);
    canvas.fill({0, help::menu_bar_height - 1, canvas.width(), 1}, black);
    const std::vector<help::ViewerMenu> menus = help::viewer_menus(viewer);
    for (int i = 0; i < static_cast<int>(menus.size()); ++i) {
        const Rect r = rect_of(help::menu_title_area(i));
        const bool open = viewer.open_menu == i;
        if (open)
            canvas.fill(r, highlight);
        draw_text(canvas, r.x + menu_title_padding, r.y + (r.height - system_font_height) / 2,
                  menus[static_cast<std::size_t>(i)].title, open ? white : black);
    }
}

void paint_button_bar(Canvas& canvas, const help::HelpViewer& viewer)
{
    const int bottom = help::menu_bar_height + help::button_bar_height - 1;
    canvas.fill({0, help::menu_bar_height, canvas.width(), help::button_bar_height - 1}, face);
    canvas.fill({0, bottom, canvas.width(), 1}, black);
    for (int b = 0; b < help::button_count; ++b) {
        const auto button = static_cast<help::Button>(b);
        Canvas part = canvas.part(rect_of(help::button_area(button)));
        paint_push_face(part, help::button_label(button),
                        {viewer.pressed == b, false, false, help::button_enabled(viewer, button)});
    }
}

void paint_topic(Canvas& canvas, const help::HelpViewer& viewer)
{
    Canvas text = canvas.part(rect_of(help::text_area()));
    text.fill(text.bounds(), white);
    for (std::size_t i = 0; i < viewer.layout.pieces.size(); ++i) {
        const help::PlacedText& piece = viewer.layout.pieces[i];
        const int y = piece.y - viewer.scroll;
        if (y + system_font_height <= 0 || y >= text.height())
            continue;
        const bool jump = !piece.jump.empty();
        draw_plain_text(text, piece.x, y, piece.text, jump ? jump_green : black);
        if (jump)
            text.fill({piece.x, y + underline_row, piece.width, 1}, jump_green);
        if (static_cast<int>(i) == viewer.focused_jump)
            text.focus_frame({piece.x - 2, y, piece.width + 4, system_font_height});
    }
    for (const POINT& bullet : viewer.layout.bullets)
        text.fill({bullet.x, bullet.y - viewer.scroll, help::bullet_size, help::bullet_size}, black);
}

void paint_dropped_menu(Canvas& canvas, const help::HelpViewer& viewer)
{
    if (viewer.open_menu < 0)
        return;
    const Rect area = rect_of(help::menu_drop_area(viewer, viewer.open_menu));
    std::vector<MenuItem> items;
    MenuLayout layout {area.width, area.height, {}};
    int y = 1;
    const std::vector<help::ViewerMenu> menus = help::viewer_menus(viewer);
    for (const std::string& text : menus[static_cast<std::size_t>(viewer.open_menu)].items) {
        items.push_back(MenuItem {viewer.open_menu == 1 ? UINT(MF_STRING | MF_GRAYED) : UINT(MF_STRING), 0, text});
        layout.items.push_back({RECT {1, y, area.width - 1, y + help::menu_row_height}, false});
        y += help::menu_row_height;
    }
    canvas.picture(area.x, area.y, paint_menu(items, layout, viewer.menu_item));
}

}  // namespace

void paint_help_viewer(Canvas& canvas, HWND hWnd)
{
    const help::HelpViewer* viewer = help::find_help_viewer(hWnd);
    if (!viewer)
        return;
    paint_menu_bar(canvas, *viewer);
    paint_button_bar(canvas, *viewer);
    paint_topic(canvas, *viewer);
    const help::Area up = help::scroll_up_area();
    paint_scroll_bar(canvas, {up.x, up.y, up.width, help::viewer_height - up.y}, viewer->scroll,
                     help::max_scroll(*viewer));
    paint_dropped_menu(canvas, *viewer);
}

}  // namespace win16::look
