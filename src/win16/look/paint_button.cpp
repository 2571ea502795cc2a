// Buttons: raised push buttons (the default one, or the one that now looks
// like it, with a heavier black outline; pressed ones sunken), check boxes
// with their cross, radio buttons with their dot, and group boxes.
#include "gdi/system_font.h"
#include "look/control_painters.h"
#include "look/text.h"
#include "user/controls/controls.h"
#include "user/window_table.h"

namespace win16::look {

namespace {

constexpr LRESULT pushed_state = 0x0004;  // BM_GETSTATE: held down
constexpr int mark_size = 12;             // a check box's box, a radio button's circle
constexpr int mark_gap = 4;               // from the mark to the text

// The circle of a radio button: 'X' its black rim, 'w' white inside, 'o'
// the dot of a checked one.
constexpr const char* radio_picture[mark_size] = {
    "....XXXX....",
    "..XXwwwwXX..",
    ".XwwwwwwwwX.",
    ".XwwwwwwwwX.",
    "XwwwwoowwwwX",
    "XwwwoooowwwX",
    "XwwwoooowwwX",
    "XwwwwoowwwwX",
    ".XwwwwwwwwX.",
    ".XwwwwwwwwX.",
    "..XXwwwwXX..",
    "....XXXX....",
};

bool has_focus(HWND hWnd) { return GetFocus() == hWnd; }

// The focus rectangle around a line of text drawn at (x, y).
void focus_around(Canvas& canvas, int x, int y, std::string_view text)
{
    canvas.focus_frame({x - 2, y, shown_text_width(text) + 4, system_font_height});
}

void paint_push_button(Canvas& canvas, HWND hWnd, bool looks_default)
{
    const bool pushed = (SendMessage(hWnd, BM_GETSTATE, 0, 0) & pushed_state) != 0;
    paint_push_face(canvas, window_text(hWnd), {pushed, looks_default, has_focus(hWnd), IsWindowEnabled(hWnd) != 0});
}

void paint_mark(Canvas& canvas, int top, bool radio, bool checked)
{
    if (radio) {
        for (int y = 0; y < mark_size; ++y)
            for (int x = 0; x < mark_size; ++x) {
                const char c = radio_picture[y][x];
                if (c != '.')
                    canvas.pixel(x, top + y, c == 'X' || (c == 'o' && checked) ? black : white);
            }
        return;
    }
    const Rect box {0, top, mark_size, mark_size};
    canvas.fill(box, white);
    canvas.frame(box, black);
    if (checked)
        for (int at = 2; at < mark_size - 2; ++at) {
            canvas.pixel(at, top + at, black);
            canvas.pixel(mark_size - 1 - at, top + at, black);
        }
}

void paint_check_button(Canvas& canvas, HWND hWnd, bool radio)
{
    canvas.fill(canvas.bounds(), face);
    paint_mark(canvas, (canvas.height() - mark_size) / 2, radio, SendMessage(hWnd, BM_GETCHECK, 0, 0) != 0);
    const std::string text = window_text(hWnd);
    const int x = mark_size + mark_gap;
    const int y = (canvas.height() - system_font_height) / 2;
    draw_text(canvas, x, y, text, text_colour(hWnd));
    if (has_focus(hWnd))
        focus_around(canvas, x, y, text);
}

// An etched frame whose top edge runs through the middle of the text.
void paint_group_box(Canvas& canvas, HWND hWnd)
{
    const int line = system_font_height / 2;
    const int width = canvas.width();
    const int height = canvas.height();
    canvas.frame({0, line, width - 1, height - line - 1}, shadow);
    canvas.frame({1, line + 1, width - 1, height - line - 1}, white);
    const std::string text = window_text(hWnd);
    if (text.empty())
        return;
    constexpr int text_x = 8;
    canvas.fill({text_x - 2, 0, shown_text_width(text) + 4, system_font_height}, face);
    draw_text(canvas, text_x, 0, text, text_colour(hWnd));
}

}  // namespace

void paint_push_face(Canvas& canvas, std::string_view text, PushState state)
{
    const Rect all = canvas.bounds();
    canvas.fill(all, face);
    // A black outline with its corners cut, doubled for the default button.
    canvas.fill({1, 0, all.width - 2, 1}, black);
    canvas.fill({1, all.height - 1, all.width - 2, 1}, black);
    canvas.fill({0, 1, 1, all.height - 2}, black);
    canvas.fill({all.width - 1, 1, 1, all.height - 2}, black);
    if (state.looks_default)
        canvas.frame(inset(all, 1), black);
    const Rect inner = inset(all, state.looks_default ? 2 : 1);
    int shift = 0;
    if (state.pushed) {
        canvas.fill({inner.x, inner.y, inner.width, 1}, shadow);
        canvas.fill({inner.x, inner.y, 1, inner.height}, shadow);
        shift = 1;
    } else {
        canvas.bevel(inner, false);
        canvas.bevel(inset(inner, 1), false);
    }
    const int x = inner.x + (inner.width - shown_text_width(text)) / 2 + shift;
    const int y = inner.y + (inner.height - system_font_height) / 2 + shift;
    draw_text(canvas, x, y, text, state.enabled ? black : grey_text);
    if (state.focused)
        focus_around(canvas, x, y, text);
}

void paint_button(Canvas& canvas, HWND hWnd)
{
    const Window* window = find_window(hWnd);
    if (!window)
        return;
    switch (window->style & 0x0F) {
    case BS_GROUPBOX: paint_group_box(canvas, hWnd); break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: paint_check_button(canvas, hWnd, false); break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: paint_check_button(canvas, hWnd, true); break;
    case BS_DEFPUSHBUTTON: paint_push_button(canvas, hWnd, true); break;
    default: paint_push_button(canvas, hWnd, false); break;
    }
}

}  // namespace win16::look
