// The GDI's objects behind HGDIOBJ handles: bitmaps and the stock brushes.
// Layer-internal; the program sees only handles.
#pragma once

#include <cstdint>
#include <variant>

#include "gdi/dib.h"
#include "win16.h"

namespace win16::gdi {

struct Bitmap {
    Image image;
    int bits_per_pixel = 1;  // as the resource was stored
    HDC selected_into = 0;   // the memory context holding it, if any
};

struct Brush {
    std::uint32_t colour = 0;  // 0x00RRGGBB
};

struct Object {
    std::variant<Bitmap, Brush> value;
    bool stock = false;  // never deleted
};

// A new object's handle, or 0 when the table is full.
HGDIOBJ add_object(Object object);
// The bitmap behind a handle; null when it names no bitmap.
Bitmap* find_bitmap(HGDIOBJ object);
// The 1 x 1 monochrome bitmap that a new memory context holds.
HBITMAP default_bitmap();

}  // namespace win16::gdi
