#include "look/paint_window.h"

#include <strings.h>

#include <algorithm>

#include "gdi/surface.h"
#include "help/help_viewer.h"
#include "look/control_painters.h"
#include "look/menu.h"
#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/popup_menu.h"
#include "user/window_table.h"

namespace win16::look {

namespace {

bool is_class(const Window& window, const char* name) { return strcasecmp(window.class_name.c_str(), name) == 0; }

// A window of a class the look does not know shows what was drawn on it.
void paint_surface(Canvas& canvas, HWND hWnd)
{
    if (const Image* surface = window_surface(hWnd))
        canvas.picture(0, 0, *surface);
}

void paint_child(Canvas& canvas, HWND child, const Window& window)
{
    if (is_class(window, "Static"))
        paint_static(canvas, child);
    else if (is_class(window, "Button"))
        paint_button(canvas, child);
    else if (is_class(window, "Edit"))
        paint_edit(canvas, child);
    else if (is_class(window, "ComboBox"))
        paint_combo_box(canvas, child);
    else if (is_class(window, "ListBox"))
        paint_list_box(canvas, child);
    else
        paint_surface(canvas, child);
}

}  // namespace

Rect place_of(const Window& window) { return {window.x, window.y, window.width, window.height}; }

Image paint_window(HWND top_level)
{
    const Window* window = find_window(top_level);
    if (!window)
        return {};
    Image image;
    image.width = std::max(window->width, 0);
    image.height = std::max(window->height, 0);
    const bool dialog = is_class(*window, dialog_class_name);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, dialog ? face : white);
    Canvas canvas(image);
    if (is_class(*window, help::viewer_class_name))
        paint_help_viewer(canvas, top_level);
    else if (const HWND combo = combo_box_of_list(top_level))
        paint_dropped_list(canvas, combo);
    else if (const PopupMenuView* menu = popup_menu_view(top_level))
        canvas.picture(0, 0, paint_menu(menu->items, menu->layout, menu->highlighted));
    else if (!dialog)
        paint_surface(canvas, top_level);

    for (HWND child : child_windows(top_level)) {
        const Window* control = find_window(child);
        if (!control || !control->visible)
            continue;
        Canvas part = canvas.part(place_of(*control));
        paint_child(part, child, *control);
    }
    return image;
}

std::string window_text(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    return window ? window->title : std::string();
}

std::uint32_t text_colour(HWND hWnd) { return IsWindowEnabled(hWnd) ? black : grey_text; }

int paint_field(Canvas& canvas, const Window& window)
{
    canvas.fill(canvas.bounds(), white);
    if (!(window.style & WS_BORDER))
        return 0;
    canvas.frame(canvas.bounds(), black);
    return 1;
}

}  // namespace win16::look
