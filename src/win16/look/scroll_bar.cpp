#include "look/scroll_bar.h"

#include <algorithm>

namespace win16::look {

namespace {

// An arrow of the scroll bar: a raised square with a black triangle.
void paint_arrow_button(Canvas& canvas, const Rect& r, bool up)
{
    canvas.fill(r, face);
    canvas.frame(r, black);
    canvas.bevel(inset(r, 1), false);
    const int centre = r.x + r.width / 2;
    const int top = r.y + (r.height - 4) / 2;
    for (int row = 0; row < 4; ++row) {
        const int half = up ? row : 3 - row;
        canvas.fill({centre - half, top + row, 2 * half + 1, 1}, black);
    }
}

}  // namespace

void paint_scroll_bar(Canvas& canvas, const Rect& bar, int position, int range)
{
    canvas.fill(bar, face);
    canvas.frame(bar, black);
    paint_arrow_button(canvas, {bar.x, bar.y, bar.width, scroll_bar_width}, true);
    paint_arrow_button(canvas, {bar.x, bar.bottom() - scroll_bar_width, bar.width, scroll_bar_width}, false);
    if (range <= 0)
        return;
    const int travel = std::max(0, bar.height - 3 * scroll_bar_width);
    const Rect thumb {bar.x, bar.y + scroll_bar_width + travel * std::clamp(position, 0, range) / range, bar.width,
                      scroll_bar_width};
    canvas.fill(thumb, face);
    canvas.frame(thumb, black);
    canvas.bevel(inset(thumb, 1), false);
}

}  // namespace win16::look
