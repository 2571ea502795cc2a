/*
 * Produces a region's pixels in two ways, from the picture's own decoder and by copying out of a
 * finished image, each into an image of the region's width and height.
 */
#include "picture_regions.h"

#include <cstddef>

namespace testing_support {

std::optional<win16::Image> decode_region(const win16::Picture& picture, win16::Region region)
{
    win16::Image image {region.width, region.height, {}};
    image.pixels.resize(static_cast<std::size_t>(region.width) * region.height);
    win16::BufferSink sink(image.pixels.data(), static_cast<std::size_t>(region.width), region.width);
    if (!picture.decode(region, sink))
        return std::nullopt;
    return image;
}

win16::Image crop(const win16::Image& whole, win16::Region region)
{
    win16::Image part {region.width, region.height, {}};
    // Region coordinates are the whole image's and the ends are exclusive: y 3 with height 2
    // copies rows 3 and 4.
    for (int y = region.y; y < region.y + region.height; ++y)
        for (int x = region.x; x < region.x + region.width; ++x)
            part.pixels.push_back(whole.at(x, y));
    return part;
}

}  // namespace testing_support
