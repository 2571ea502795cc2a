// Device contexts: a window's (GetDC) or a memory context with a bitmap
// selected into it (CreateCompatibleDC). Layer-internal.
#pragma once

#include "gdi/dib.h"
#include "win16.h"

namespace win16::gdi {

struct DeviceContext {
    HWND window = 0;    // a window's context; 0 for a memory context
    HBITMAP bitmap = 0; // the bitmap selected into a memory context
    int map_mode = MM_TEXT;
};

DeviceContext* find_context(HDC);
// The pixels the context draws into: the window's surface or the selected
// bitmap's image; null when the window is gone.
Image* context_pixels(const DeviceContext&);

}  // namespace win16::gdi
