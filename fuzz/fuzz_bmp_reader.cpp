// The BMP reader on any bytes: it never crashes, an image it returns is
// within the caps, holds exactly width * height pixels, and has no alpha,
// and the middle of the picture decoded alone is that part of the whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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

    const win16::Region middle {image->width / 3, image->height / 3, (image->width + 2) / 3, (image->height + 2) / 3};
    std::vector<std::uint32_t> part(static_cast<std::size_t>(middle.width) * middle.height);
    win16::BufferSink sink(part.data(), static_cast<std::size_t>(middle.width), middle.width);
    fuzz::check(win16::open_bmp(std::span(data, size))->decode(middle, sink), "a region decodes as the whole does");
    for (int y = 0; y < middle.height; ++y)
        for (int x = 0; x < middle.width; ++x)
            fuzz::check(part[static_cast<std::size_t>(y) * middle.width + x] == image->at(middle.x + x, middle.y + y),
                        "a region holds the whole's pixels");
    return 0;
}
