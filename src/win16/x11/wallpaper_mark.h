// Our mark on the root window: which picture the pixmap there shows, when we
// painted it. A start of the program that finds its own pixmap with the
// recorded picture still on the root paints nothing.
//
// The property _TAPESTRO_WALLPAPER holds the pixmap's id as _XROOTPMAP_ID
// named it then, the root's size, the desktop colour and the picture's name;
// another setter's pixmap, a resized screen or another colour no longer match.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace win16 {

// Marks the pixmap that _XROOTPMAP_ID names now as showing the wallpaper of
// that name.
void mark_root_wallpaper(Display* display, const std::string& name, std::uint32_t desktop_colour);
// Whether the mark is there and still holds for the root as it is now.
bool root_shows_wallpaper(Display* display, const std::string& name, std::uint32_t desktop_colour);

}  // namespace win16
