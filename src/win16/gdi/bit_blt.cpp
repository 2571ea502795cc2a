// BitBlt: copies a rectangle of pixels between two contexts.
#include <algorithm>
#include <cstdlib>

#include "gdi/device_context.h"
#include "gdi/mapping_mode.h"

using namespace win16;

namespace {

struct DeviceRect {
    int x;
    int y;
    int width;
    int height;
};

// The rectangle of logical origin and extent in device pixels. In the modes
// where y points up a positive logical height reaches upward; either way the
// rectangle covers the pixels between its two corners.
DeviceRect to_device(int mode, int x, int y, int width, int height)
{
    const POINT first = gdi::logical_to_device(mode, {x, y});
    const POINT second = gdi::logical_to_device(mode, {x + width, y + height});
    return {std::min(first.x, second.x), std::min(first.y, second.y), std::abs(second.x - first.x),
            std::abs(second.y - first.y)};
}

}  // namespace

// Only SRCCOPY is done. The destination rectangle is given in the
// destination's logical units, the source point in the source's; the copy
// is clipped to both surfaces, and pixels outside either are left alone.
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop)
{
    const gdi::DeviceContext* to = gdi::find_context(dest);
    const gdi::DeviceContext* from = gdi::find_context(source);
    if (!to || !from || rop != static_cast<DWORD>(SRCCOPY))
        return FALSE;
    Image* to_pixels = gdi::context_pixels(*to);
    const Image* from_pixels = gdi::context_pixels(*from);
    if (!to_pixels || !from_pixels)
        return FALSE;

    const DeviceRect target = to_device(to->map_mode, x, y, width, height);
    const POINT origin = gdi::logical_to_device(from->map_mode, {xSource, ySource});

    // The same surface may be both source and destination: copy through a
    // snapshot, so overlapping rectangles read what was there before.
    const Image snapshot = to_pixels == from_pixels ? *from_pixels : Image {};
    const Image& read = to_pixels == from_pixels ? snapshot : *from_pixels;

    const int left = std::max({0, target.x, target.x - origin.x});
    const int top = std::max({0, target.y, target.y - origin.y});
    const int right = std::min({to_pixels->width, target.x + target.width, read.width + target.x - origin.x});
    const int bottom = std::min({to_pixels->height, target.y + target.height, read.height + target.y - origin.y});
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            to_pixels->pixels[static_cast<std::size_t>(row) * to_pixels->width + column] =
                read.at(column - target.x + origin.x, row - target.y + origin.y);
    return TRUE;
}
