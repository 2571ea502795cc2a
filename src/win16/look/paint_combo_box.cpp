// Drop-down lists: a white field with the selected item (in the highlight
// colours while the box has the focus) and a raised button with the arrow
// at its right; the open list below the field with its selection
// highlighted.
#include <array>
#include <string>

#include "look/control_painters.h"
#include "look/text.h"
#include "user/controls/controls.h"

namespace win16::look {

namespace {

constexpr int button_width = 17;

// An item's text. The control copies the whole item, so the buffer is
// as large as any item the program adds.
std::string item_text(HWND hWnd, int index)
{
    std::array<char, 512> buffer {};
    if (SendMessage(hWnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data())) == CB_ERR)
        return {};
    return buffer.data();
}

// A down arrow over a short bar, centred in the rectangle.
void paint_arrow(Canvas& canvas, const Rect& r)
{
    const int centre = r.x + r.width / 2;
    const int top = r.y + (r.height - 6) / 2;
    for (int row = 0; row < 4; ++row)
        canvas.fill({centre - 3 + row, top + row, 7 - 2 * row, 1}, black);
    canvas.fill({centre - 3, top + 5, 7, 1}, black);
}

}  // namespace

void paint_combo_box(Canvas& canvas, HWND hWnd)
{
    const Rect field {0, 0, canvas.width(), combo_field_height};
    canvas.fill(field, white);
    canvas.frame(field, black);

    const Rect button {field.width - button_width, 1, button_width - 1, field.height - 2};
    canvas.fill({button.x - 1, 1, 1, button.height}, black);
    canvas.fill(button, face);
    canvas.bevel(button, false);
    canvas.fill({button.x + 1, button.bottom() - 2, button.width - 1, 1}, shadow);
    canvas.fill({button.right() - 2, button.y + 1, 1, button.height - 1}, shadow);
    paint_arrow(canvas, button);

    const Rect text_area {2, 2, button.x - 1 - 4, field.height - 4};
    const bool focused = GetFocus() == hWnd;
    std::uint32_t colour = text_colour(hWnd);
    if (focused) {
        canvas.fill(text_area, highlight);
        colour = white;
    }
    const int selection = static_cast<int>(SendMessage(hWnd, CB_GETCURSEL, 0, 0));
    if (selection >= 0) {
        Canvas inside = canvas.part(text_area);
        draw_plain_text(inside, 1, (text_area.height - system_font_height) / 2, item_text(hWnd, selection), colour);
    }
}

void paint_dropped_list(Canvas& canvas, HWND hWnd)
{
    const Rect list = canvas.bounds();
    canvas.fill(list, white);
    canvas.frame(list, black);
    const int count = static_cast<int>(SendMessage(hWnd, CB_GETCOUNT, 0, 0));
    const int selection = static_cast<int>(SendMessage(hWnd, CB_GETCURSEL, 0, 0));
    for (int index = 0; index < count; ++index) {
        const Rect row {1, 1 + index * combo_item_height, list.width - 2, combo_item_height};
        std::uint32_t colour = black;
        if (index == selection) {
            canvas.fill(row, highlight);
            colour = white;
        }
        Canvas inside = canvas.part(row);
        draw_plain_text(inside, 2, 0, item_text(hWnd, index), colour);
    }
}

}  // namespace win16::look
