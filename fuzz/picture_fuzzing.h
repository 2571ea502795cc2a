// What the JPEG and PNG targets check of a picture their reader opened from
// any bytes: its size within the caps, pixels that are 0x00RRGGBB, and the
// middle decoded alone as that part of the whole, and a reduction to half
// its size as large as asked. Pictures too large to decode quickly have only
// a corner decoded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "check.h"
#include "gdi/dib.h"
#include "gdi/picture.h"

namespace fuzz {

inline void check_picture(const std::unique_ptr<win16::Picture>& picture)
{
    if (!picture)
        return;
    const int width = picture->width();
    const int height = picture->height();
    check(width >= 1 && width <= win16::max_bitmap_side, "width within the cap");
    check(height >= 1 && height <= win16::max_bitmap_side, "height within the cap");
    check(std::int64_t {width} * height <= win16::max_bitmap_pixels, "pixel count within the cap");
    constexpr std::int64_t kQuick = 1 << 20;
    if (std::int64_t {width} * height > kQuick) {
        std::vector<std::uint32_t> corner(64 * 64);
        win16::BufferSink sink(corner.data(), 64, std::min(width, 64));
        picture->decode({0, 0, std::min(width, 64), std::min(height, 64)}, sink);
        return;
    }
    const int half_width = (width + 1) / 2, half_height = (height + 1) / 2;
    if (const std::unique_ptr<win16::Picture> reduced = picture->reduced(half_width, half_height)) {
        check(reduced->width() >= half_width && reduced->height() >= half_height, "a reduction is as large as asked");
        check(reduced->width() <= width && reduced->height() <= height, "a reduction is no larger");
        win16::decode_whole(*reduced);
    }
    const std::optional<win16::Image> whole = win16::decode_whole(*picture);
    if (!whole)
        return;
    for (const std::uint32_t pixel : whole->pixels)
        check(pixel <= 0xFFFFFF, "pixels are 0x00RRGGBB");
    const win16::Region middle {width / 3, height / 3, (width + 2) / 3, (height + 2) / 3};
    std::vector<std::uint32_t> part(static_cast<std::size_t>(middle.width) * middle.height);
    win16::BufferSink sink(part.data(), static_cast<std::size_t>(middle.width), middle.width);
    check(picture->decode(middle, sink), "a region decodes as the whole does");
    for (int y = 0; y < middle.height; ++y)
        for (int x = 0; x < middle.width; ++x)
            check(part[static_cast<std::size_t>(y) * middle.width + x] == whole->at(middle.x + x, middle.y + y),
                  "a region holds the whole's pixels");
}

}  // namespace fuzz
