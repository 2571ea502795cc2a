// A part of a picture two ways: decoded on its own, and cut out of the
// decoded whole, so that tests can hold one against the other.
#pragma once

#include <optional>

#include "gdi/dib.h"
#include "gdi/picture.h"

namespace testing_support {

// The region of the picture, decoded; nothing when it fails to decode.
std::optional<win16::Image> decode_region(const win16::Picture& picture, win16::Region region);

// The region's pixels of an image already decoded.
win16::Image crop(const win16::Image& whole, win16::Region region);

}  // namespace testing_support
