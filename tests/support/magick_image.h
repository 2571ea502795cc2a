// A second opinion on a picture's pixels: ImageMagick's decoding, and the
// comparison of two images pixel by pixel.
#pragma once

#include <optional>
#include <string>

#include "gdi/dib.h"

namespace testing_support {

// ImageMagick's decoding of a file as 0x00RRGGBB pixels, with its options
// (such as "-alpha off") applied before the pixels are written; nothing
// when it refuses the file.
std::optional<win16::Image> magick_image(const std::string& path, const std::string& options = "");

// Every pixel within tolerance in each channel, or the first that is not
// and how many are not.
void expect_same_pixels(const win16::Image& ours, const win16::Image& theirs, int tolerance = 0);

}  // namespace testing_support
