#include "look_checks.h"

#include <strings.h>

#include <utility>
#include <vector>

#include "gdi/system_font.h"
#include "look/text.h"
#include "user/controls/controls.h"
#include "user/window_table.h"

namespace testing_support {

namespace look = win16::look;

bool is_class(HWND control, const char* name)
{
    return strcasecmp(win16::find_window(control)->class_name.c_str(), name) == 0;
}

DWORD type_of(HWND control) { return win16::find_window(control)->style & 0x0F; }

look::Rect place_of(HWND control)
{
    const win16::Window* window = win16::find_window(control);
    return {window->x, window->y, window->width, window->height};
}

::testing::AssertionResult shows_text(const win16::Image& image, const look::Rect& rect, const std::string& text,
                                      std::uint32_t colour)
{
    const std::string shown = win16::shown_label(text);
    const int width = win16::shown_text_width(text);
    win16::Image alone {width, win16::system_font_height,
                        std::vector<std::uint32_t>(static_cast<std::size_t>(width) * win16::system_font_height,
                                                   look::white)};
    look::Canvas canvas(alone);
    look::draw_plain_text(canvas, 0, 0, shown, look::black);
    std::vector<std::pair<int, int>> strokes;
    for (int y = 0; y < alone.height; ++y)
        for (int x = 0; x < alone.width; ++x)
            if (alone.at(x, y) == look::black)
                strokes.emplace_back(x, y);
    for (int top = rect.y; top + alone.height <= rect.bottom(); ++top)
        for (int left = rect.x; left + alone.width <= rect.right(); ++left) {
            bool all = true;
            for (const auto& [x, y] : strokes)
                if (image.at(left + x, top + y) != colour) {
                    all = false;
                    break;
                }
            if (all)
                return ::testing::AssertionSuccess();
        }
    return ::testing::AssertionFailure() << "\"" << shown << "\" is not whole inside (" << rect.x << ", " << rect.y
                                         << ", " << rect.width << ", " << rect.height << ")";
}

void expect_labels_inside(const win16::Image& image, HWND hDlg)
{
    for (HWND control : win16::child_windows(hDlg)) {
        const win16::Window* window = win16::find_window(control);
        const bool is_static = is_class(control, "Static") && type_of(control) <= SS_RIGHT;
        if (!(is_static || is_class(control, "Button")) || window->title.find_first_not_of(' ') == std::string::npos)
            continue;
        const std::uint32_t colour = IsWindowEnabled(control) ? look::black : look::grey_text;
        const look::Rect place = place_of(control);
        if (!is_static) {
            EXPECT_TRUE(shows_text(image, place, window->title, colour)) << window->title;
            continue;
        }
        for (const std::string& line : win16::system_font_wrap(window->title, place.width, win16::shown_text_width))
            EXPECT_TRUE(shows_text(image, place, line, colour)) << window->title;
    }
}

}  // namespace testing_support
