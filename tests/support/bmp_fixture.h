// Small valid BMP files made by the tests themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gdi/dib.h"

namespace testing_support {

// A 24-bit bottom-up BMP of the image's pixels.
std::string bmp_of(const win16::Image& image);
// A 24-bit bottom-up BMP of one colour (0x00RRGGBB).
std::string solid_bmp(int width, int height, std::uint32_t colour);

// The image as a picture opened from a BMP file in memory.
class PictureOf {
public:
    explicit PictureOf(const win16::Image& image);
    // The picture reads the file in place.
    PictureOf(PictureOf&&) = delete;
    operator const win16::Picture&() const { return *m_picture; }

private:
    std::string m_file;
    std::unique_ptr<win16::Picture> m_picture;
};

}  // namespace testing_support
