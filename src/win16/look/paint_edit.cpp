// Edit boxes: the text on white inside a black border; with the focus, the
// selection in the highlight colours and the caret at the selection's end.
// Text too wide for the box scrolls so the caret stays in view.
#include <algorithm>
#include <string>

#include "gdi/system_font.h"
#include "look/control_painters.h"
#include "look/text.h"
#include "user/controls/controls.h"
#include "user/window_table.h"

namespace win16::look {

void paint_edit(Canvas& canvas, HWND hWnd)
{
    const Window* window = find_window(hWnd);
    if (!window)
        return;
    const int edge = paint_field(canvas, *window);
    // The text keeps to the inside of the border.
    const int side = edge ? edit_border_inset : 0;
    Canvas inside = canvas.part({side, edge, canvas.width() - 2 * side, canvas.height() - 2 * edge});

    const std::string& text = window->title;
    const auto selection = static_cast<DWORD>(SendMessage(hWnd, EM_GETSEL, 0, 0));
    const std::size_t start = std::min<std::size_t>(LOWORD(selection), text.size());
    const std::size_t end = std::min<std::size_t>(HIWORD(selection), text.size());
    const int caret_x = system_font_text_width(std::string_view(text).substr(0, end));
    const int scroll = std::max(0, caret_x + 1 - inside.width());
    const int y = (inside.height() - system_font_height) / 2;

    draw_plain_text(inside, -scroll, y, text, text_colour(hWnd));
    if (GetFocus() != hWnd)
        return;
    if (start < end) {
        const std::string_view selected = std::string_view(text).substr(start, end - start);
        const int x = system_font_text_width(std::string_view(text).substr(0, start)) - scroll;
        inside.fill({x, y, system_font_text_width(selected), system_font_height}, highlight);
        draw_plain_text(inside, x, y, selected, white);
    }
    inside.invert({caret_x - scroll, y, 1, system_font_height});
}

}  // namespace win16::look
