// The JPEG and PNG readers, as the pictures module hands them to the core.
#pragma once

#include "gdi/picture_readers.h"

namespace win16 {

std::unique_ptr<Picture> open_jpeg(picture::Source source);
std::unique_ptr<Picture> open_png(picture::Source source);

// Both readers in the core's table.
const PictureReaders& jpeg_png_readers();

}  // namespace win16
