// RLE8 and RLE4 pixel streams. Rows run bottom-up; each code is two bytes:
//   n > 0, c       a run of n pixels of index c (RLE8), or of c's high and
//                  low nibble in turn (RLE4)
//   0, 0           end of line: on to the start of the next row up
//   0, 1           end of bitmap
//   0, 2, dx, dy   move right by dx and up by dy pixels
//   0, n >= 3      n literal indices follow, padded to a 16-bit boundary
// A stream must keep inside the image: a run, literal, line end or move past
// the end of a row or above the top refuses the whole file. Pixels the stream
// skips (by a move, a short line or an early end of bitmap) keep palette
// entry 0, as on a freshly cleared bitmap. A stream whose data runs out
// before its end-of-bitmap code has been cut short, unless every row is done.
#include "gdi/bmp_layout.h"

namespace win16::bmp {

namespace {

class RleCanvas {
public:
    RleCanvas(const Layout& layout, Image& image)
        : m_layout(layout),
          m_image(image),
          m_width(static_cast<std::size_t>(layout.width)),
          m_height(static_cast<std::size_t>(layout.height))
    {
    }

    bool fits(std::size_t count) const { return m_y < m_height && count <= m_width - m_x; }
    void put(std::uint8_t index)
    {
        m_image.pixels[(m_height - 1 - m_y) * m_width + m_x++] = m_layout.palette[index];
    }
    bool end_line()
    {
        if (m_y >= m_height)
            return false;
        m_x = 0;
        ++m_y;
        return true;
    }
    bool move(std::size_t right, std::size_t up)
    {
        m_x += right;
        m_y += up;
        return m_x <= m_width && m_y <= m_height;
    }
    bool complete() const { return m_y == m_height || (m_y + 1 == m_height && m_x == m_width); }

private:
    const Layout& m_layout;
    Image& m_image;
    std::size_t m_width;
    std::size_t m_height;
    std::size_t m_x = 0;
    std::size_t m_y = 0;  // rows from the bottom
};

}  // namespace

bool decode_rle(const Layout& layout, std::span<const std::uint8_t> file, Image& image)
{
    const bool nibbles = layout.compression == Compression::rle4;
    RleCanvas canvas(layout, image);
    std::size_t at = layout.pixel_offset;
    while (file.size() - at >= 2) {
        const std::uint8_t count = file[at];
        const std::uint8_t value = file[at + 1];
        at += 2;
        if (count > 0) {
            if (!canvas.fits(count))
                return false;
            for (unsigned i = 0; i < count; ++i)
                canvas.put(!nibbles ? value : i % 2 == 0 ? value >> 4 : value & 0x0f);
            continue;
        }
        switch (value) {
        case 0:
            if (!canvas.end_line())
                return false;
            break;
        case 1:
            return true;
        case 2:
            if (file.size() - at < 2 || !canvas.move(file[at], file[at + 1]))
                return false;
            at += 2;
            break;
        default: {
            const std::size_t bytes = nibbles ? (value + 1u) / 2 : value;
            if (file.size() - at < bytes + bytes % 2 || !canvas.fits(value))
                return false;
            for (unsigned i = 0; i < value; ++i)
                canvas.put(!nibbles ? file[at + i] : (file[at + i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0f);
            at += bytes + bytes % 2;
            break;
        }
        }
    }
    return canvas.complete();
}

}  // namespace win16::bmp
