// The frame of a dialog or message box in the Windows 3.1 look, drawn around
// the client area the dialog manager lays out: a modal frame in the caption
// colour between black lines, and a caption bar with the system menu box at
// its left and the title centred, for a window with a caption. Inactive, the
// caption and frame turn white.
#pragma once

#include <string_view>

#include "gdi/dib.h"
#include "look/canvas.h"

namespace win16::look {

// The frame's thickness on each side, and the caption's height above the
// client area (its black line under it included).
inline constexpr int frame_width = 5;
inline constexpr int caption_height = 19;

// Where the client area lies inside the framed window.
inline constexpr int client_left = frame_width;
inline constexpr int client_top(bool with_caption) { return frame_width + (with_caption ? caption_height : 0); }

// The framed window's size for a client area of this size.
inline constexpr int framed_width(int client_width) { return client_width + 2 * frame_width; }
inline constexpr int framed_height(int client_height, bool with_caption)
{
    return client_height + 2 * frame_width + (with_caption ? caption_height : 0);
}

// The caption bar and the system menu box at its left, in the framed
// window's coordinates, for a client area of this width.
Rect caption_rect(int client_width);
Rect system_box_rect();

// The client area's picture inside its frame and, with_caption, its caption.
Image paint_framed(const Image& client, std::string_view title, bool with_caption, bool active);

}  // namespace win16::look
