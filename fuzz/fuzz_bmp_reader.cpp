// The BMP reader on any bytes: it never crashes, and an image it returns is
// within the caps, holds exactly width * height pixels, and has no alpha.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "check.h"
#include "gdi/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<win16::Image> image = win16::read_bmp(std::span(data, size));
    if (!image)
        return 0;
    fuzz::check(image->width >= 1 && image->width <= win16::max_bitmap_side, "width within the cap");
    fuzz::check(image->height >= 1 && image->height <= win16::max_bitmap_side, "height within the cap");
    const std::int64_t pixels = std::int64_t {image->width} * image->height;
    fuzz::check(pixels <= win16::max_bitmap_pixels, "pixel count within the cap");
    fuzz::check(image->pixels.size() == static_cast<std::size_t>(pixels), "one pixel per position");
    for (const std::uint32_t pixel : image->pixels)
        fuzz::check(pixel <= 0xFFFFFF, "pixels are 0x00RRGGBB");
    return 0;
}
