// The JPEG reader on any bytes: it never crashes or takes memory beyond the
// caps, and what it opens holds up (picture_fuzzing.h).
#include <cstddef>
#include <cstdint>
#include <span>

#include "picture_fuzzing.h"
#include "pictures/jpeg_png_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::check_picture(win16::open_jpeg(win16::picture::Source(std::span(data, size))));
    return 0;
}
