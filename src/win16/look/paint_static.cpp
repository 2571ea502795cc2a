// Static controls: word-wrapped text placed left, centred or right on the
// dialog's face; an icon; a white frame around what the program drew on the
// control's own surface.
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "gdi/system_font.h"
#include "look/control_painters.h"
#include "look/icons.h"
#include "look/text.h"
#include "user/controls/controls.h"
#include "user/window_table.h"

namespace win16::look {

namespace {

// The icon an SS_ICON control shows: the one set with STM_SETICON, else
// the resource its text names.
HICON icon_of(HWND hWnd, const Window& window)
{
    if (const auto set = static_cast<HICON>(SendMessage(hWnd, STM_GETICON, 0, 0)))
        return set;
    return LoadIcon(window.instance, window.title.c_str());
}

void paint_text(Canvas& canvas, HWND hWnd, DWORD type)
{
    const std::uint32_t colour = text_colour(hWnd);
    int y = 0;
    for (const std::string& line : system_font_wrap(window_text(hWnd), canvas.width(), shown_text_width)) {
        const int width = shown_text_width(line);
        int x = 0;
        if (type == SS_CENTER)
            x = (canvas.width() - width) / 2;
        else if (type == SS_RIGHT)
            x = canvas.width() - width;
        draw_text(canvas, x, y, line, colour);
        y += system_font_height;
    }
}

}  // namespace

void paint_static(Canvas& canvas, HWND hWnd)
{
    const Window* window = find_window(hWnd);
    if (!window)
        return;
    const DWORD type = window->style & 0x0F;
    switch (type) {
    case SS_ICON:
        draw_icon(canvas, 0, 0, icon_of(hWnd, *window));
        break;
    case SS_WHITEFRAME:
        // The program draws inside the frame; the frame is the surface's edge.
        if (const Image* surface = window_surface(hWnd))
            canvas.picture(0, 0, *surface);
        canvas.frame(canvas.bounds(), white);
        break;
    default:
        canvas.fill(canvas.bounds(), face);
        paint_text(canvas, hWnd, type);
        break;
    }
}

}  // namespace win16::look
