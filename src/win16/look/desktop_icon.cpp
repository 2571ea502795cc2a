#include "look/desktop_icon.h"

#include <algorithm>

#include "gdi/system_font.h"
#include "look/icons.h"
#include "look/text.h"
#include "user/window_table.h"

namespace win16::look {

namespace {

constexpr int title_gap = 2;      // between the icon and its title
constexpr int title_padding = 2;  // the title's background beyond its text, each side

}  // namespace

IconLook layout_desktop_icon(HWND main_window)
{
    IconLook look;
    const Window* window = find_window(main_window);
    const std::string title = window ? window->title : std::string();
    look.icon = {(look.width - icon_size) / 2, 0, icon_size, icon_size};
    look.title_lines = system_font_wrap(title, look.width - 2 * title_padding);
    int widest = 0;
    for (const std::string& line : look.title_lines)
        widest = std::max(widest, system_font_text_width(line));
    const int width = std::min(look.width, widest + 2 * title_padding);
    const int height = static_cast<int>(look.title_lines.size()) * system_font_height;
    look.title = {(look.width - width) / 2, look.icon.bottom() + title_gap, width, height};
    look.height = look.title.bottom();
    return look;
}

Image paint_desktop_icon(HWND main_window, const IconLook& look, bool selected, std::uint32_t desktop_colour)
{
    Image image;
    image.width = look.width;
    image.height = look.height;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, desktop_colour);
    Canvas canvas(image);
    draw_icon(canvas, look.icon.x, look.icon.y, class_icon(main_window));

    canvas.fill(look.title, selected ? highlight : desktop_colour);
    Canvas title = canvas.part(look.title);
    int y = 0;
    for (const std::string& line : look.title_lines) {
        draw_plain_text(title, (look.title.width - system_font_text_width(line)) / 2, y, line, selected ? white : black);
        y += system_font_height;
    }
    return image;
}

}  // namespace win16::look
