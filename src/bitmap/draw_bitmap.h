// Drawing a whole bitmap into a device context.
#pragma once

#include "win16.h"

// Copies the bitmap with its top-left corner at (x, y), in the logical units of hdc.
void DrawBitmap(HDC hdc, HBITMAP bitmap, short x, short y);
