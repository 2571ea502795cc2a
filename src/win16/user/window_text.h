// The text a window keeps in its record (a caption, a control's text), as
// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH handle it for the layer's own
// window classes.
#pragma once

#include <string_view>

#include "win16.h"

namespace win16 {

// Copies at most size - 1 characters and a NUL into the buffer and returns
// the number copied; with size 0 or no buffer, copies nothing and returns 0.
LRESULT copy_text(std::string_view text, WPARAM size, LPARAM buffer);

// The three messages on the window's own text; 0 for any other message.
LRESULT window_text_message(HWND, UINT message, WPARAM, LPARAM);

}  // namespace win16
