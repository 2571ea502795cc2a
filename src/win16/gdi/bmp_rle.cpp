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
// The whole stream is always checked; only the pixels inside the region are
// stored, each row of it as the stream reaches it.
#include <algorithm>

#include "gdi/bmp_layout.h"

namespace win16::bmp {

namespace {

class RleCanvas {
public:
    RleCanvas(const Layout& layout, Region region, RowSink& sink)
        : m_layout(layout),
          m_sink(sink),
          m_width(static_cast<std::size_t>(layout.width)),
          m_height(static_cast<std::size_t>(layout.height)),
          m_left(static_cast<std::size_t>(region.x)),
          m_columns(static_cast<std::size_t>(region.width)),
          m_region_top(static_cast<std::size_t>(region.y)),
          m_next_row(m_height - static_cast<std::size_t>(region.y + region.height)),
          m_end_row(m_height - static_cast<std::size_t>(region.y))
    {
        if (region.height == 0)
            m_next_row = m_end_row = 0;
        reach(0);
    }

    bool fits(std::size_t count) const { return m_y < m_height && count <= m_width - m_x; }
    void put(std::uint8_t index)
    {
        const std::size_t column = m_x++ - m_left;
        if (column < m_columns && !m_row.empty())
            m_row[column] = m_layout.palette[index];
    }
    bool end_line()
    {
        if (m_y >= m_height)
            return false;
        m_x = 0;
        reach(++m_y);
        return true;
    }
    bool move(std::size_t right, std::size_t up)
    {
        m_x += right;
        m_y += up;
        if (m_x > m_width || m_y > m_height)
            return false;
        if (up > 0)
            reach(m_y);
        return true;
    }
    // Whether the stream has drawn every row, and if so hands out the rows
    // of the region it never reached.
    bool complete()
    {
        if (m_y != m_height && (m_y + 1 != m_height || m_x != m_width))
            return false;
        finish();
        return true;
    }
    // The rows of the region the stream never reached, at its end of bitmap.
    void finish()
    {
        m_row = {};
        reach(m_height);
    }

private:
    // Hands out the region's rows up to file row y (rows count from the
    // bottom), each cleared to palette entry 0; row y becomes the current.
    void reach(std::size_t y)
    {
        m_row = {};
        for (; m_next_row < m_end_row && m_next_row <= y; ++m_next_row) {
            const std::span<std::uint32_t> row = m_sink.row(static_cast<int>(m_height - 1 - m_next_row - m_region_top));
            std::fill(row.begin(), row.end(), m_layout.palette[0]);
            if (m_next_row == y)
                m_row = row;
        }
    }

    const Layout& m_layout;
    RowSink& m_sink;
    std::size_t m_width;
    std::size_t m_height;
    std::size_t m_left;        // the region's first column
    std::size_t m_columns;     // and its width
    std::size_t m_region_top;  // the region's top row, counted from the top
    std::size_t m_next_row;    // the region's next file row to hand out
    std::size_t m_end_row;     // and the file row past its last
    std::span<std::uint32_t> m_row;  // the current row, when the region holds it
    std::size_t m_x = 0;
    std::size_t m_y = 0;  // rows from the bottom
};

}  // namespace

bool decode_rle(const Layout& layout, std::span<const std::uint8_t> stream, Region region, RowSink& sink)
{
    const bool nibbles = layout.compression == Compression::rle4;
    RleCanvas canvas(layout, region, sink);
    std::size_t at = 0;
    while (stream.size() - at >= 2) {
        const std::uint8_t count = stream[at];
        const std::uint8_t value = stream[at + 1];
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
            canvas.finish();
            return true;
        case 2:
            if (stream.size() - at < 2 || !canvas.move(stream[at], stream[at + 1]))
                return false;
            at += 2;
            break;
        default: {
            const std::size_t bytes = nibbles ? (value + 1u) / 2 : value;
            if (stream.size() - at < bytes + bytes % 2 || !canvas.fits(value))
                return false;
            for (unsigned i = 0; i < value; ++i)
                canvas.put(!nibbles ? stream[at + i] : (stream[at + i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0f);
            at += bytes + bytes % 2;
            break;
        }
        }
    }
    return canvas.complete();
}

}  // namespace win16::bmp
