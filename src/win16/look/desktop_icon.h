// The iconic main window as it sits on the desktop: the class icon centred
// at the top of a cell of the desktop's icon spacing, the window's title
// centred under it, wrapped to the cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/dib.h"
#include "look/canvas.h"
#include "win16.h"

namespace win16::look {

// The width of the desktop's icon cells.
inline constexpr int icon_spacing = 75;

// Where the parts of a desktop icon lie, in the cell's own coordinates. Only
// the icon and the title show; the rest of the cell is the desktop's.
struct IconLook {
    int width = icon_spacing;  // the cell, as tall as its parts
    int height = 0;
    Rect icon;
    Rect title;
    std::vector<std::string> title_lines;
};

IconLook layout_desktop_icon(HWND main_window);
// The cell painted: the icon, and the title black on the desktop colour or,
// selected, white on the highlight colour. Outside the two parts, the
// desktop colour.
Image paint_desktop_icon(HWND main_window, const IconLook&, bool selected, std::uint32_t desktop_colour);

}  // namespace win16::look
