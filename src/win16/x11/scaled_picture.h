// A picture drawn at another size with pixman: decoded whole once, since
// every pixel of the result may need pixels from all over it, then any part
// of it at any size. A picture far larger than it is drawn is decoded
// reduced where its format can (Picture::reduced), never below the largest
// size drawn. What is still over twice the largest size drawn is shrunk by
// averaging whole blocks of pixels, then pixman's bilinear filter does the
// rest, so fine detail does not alias.
#pragma once

#include <cstdint>

#include "gdi/picture.h"
#include "kernel/anonymous_memory.h"

namespace win16 {

class ScaledPicture {
public:
    // For drawing picture at most width x height. Empty when the memory is
    // refused or the picture fails to decode.
    ScaledPicture(const Picture& picture, int width, int height);

    bool empty() const { return m_pixels.empty(); }
    // Writes part of the picture scaled to width x height (part lies inside
    // that size) into pixels, part.width of 0x00RRGGBB a row.
    void draw(int width, int height, Region part, std::uint32_t* pixels) const;

private:
    AnonymousMemory m_pixels;
    int m_width = 0;
    int m_height = 0;
    // The picture's width and height in pixels of m_pixels: the last of a
    // reduction's blocks may be partial.
    double m_extent_x = 0;
    double m_extent_y = 0;
};

}  // namespace win16
