// List boxes: items on white, one a line, the selection highlighted and
// dotted round while the box has the focus; with WS_VSCROLL a scroll bar at
// the right whose thumb shows where the top item lies. Read through the
// list box's messages only.
#include <algorithm>
#include <string>
#include <vector>

#include "gdi/system_font.h"
#include "look/control_painters.h"
#include "look/scroll_bar.h"
#include "look/text.h"
#include "user/window_table.h"

namespace win16::look {

namespace {

constexpr int item_height = system_font_height;

std::string item_text(HWND hWnd, int index)
{
    const LRESULT length = SendMessage(hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    if (SendMessage(hWnd, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data())) == LB_ERR)
        return {};
    return buffer.data();
}

}  // namespace

void paint_list_box(Canvas& canvas, HWND hWnd)
{
    const Window* window = find_window(hWnd);
    if (!window)
        return;
    const int edge = paint_field(canvas, *window);
    const bool bar = (window->style & WS_VSCROLL) != 0;
    const Rect items {edge, edge, canvas.width() - 2 * edge - (bar ? scroll_bar_width - edge : 0),
                      canvas.height() - 2 * edge};

    const int count = std::max(0, static_cast<int>(SendMessage(hWnd, LB_GETCOUNT, 0, 0)));
    const int top = std::max(0, static_cast<int>(SendMessage(hWnd, LB_GETTOPINDEX, 0, 0)));
    const int selection = static_cast<int>(SendMessage(hWnd, LB_GETCURSEL, 0, 0));
    const int rows = std::max(1, items.height / item_height);
    Canvas inside = canvas.part(items);
    for (int index = top; index < count && (index - top) * item_height < items.height; ++index) {
        const Rect row {0, (index - top) * item_height, items.width, item_height};
        std::uint32_t colour = text_colour(hWnd);
        if (index == selection) {
            inside.fill(row, highlight);
            colour = white;
        }
        draw_plain_text(inside, 2, row.y, item_text(hWnd, index), colour);
        if (index == selection && GetFocus() == hWnd)
            inside.focus_frame(row, white);
    }
    if (bar)
        paint_scroll_bar(canvas, {canvas.width() - scroll_bar_width, 0, scroll_bar_width, canvas.height()}, top,
                         std::max(0, count - rows));
}

}  // namespace win16::look
