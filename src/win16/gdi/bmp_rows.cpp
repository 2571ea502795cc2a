// Uncompressed BMP rows: packed palette indices of 1, 2, 4 or 8 bits (the
// leftmost pixel in the high bits), 16- and 32-bit pixels taken apart by
// their colour masks, and 24-bit blue-green-red triples.
#include "gdi/bmp_layout.h"
#include "gdi/little_endian.h"

namespace win16::bmp {

namespace {

// Widens a colour of the given number of bits to 8 by repeating its bit
// pattern, so that the ends of the range stay black and full (5-bit 31 is
// 255). Colours wider than 8 bits keep their top 8.
std::uint32_t widen(std::uint32_t value, int bits)
{
    if (bits >= 8)
        return value >> (bits - 8);
    std::uint32_t wide = 0;
    for (int filled = 0; filled < 8; filled += bits)
        wide |= (value << (8 - bits)) >> filled;
    return wide;
}

std::uint32_t masked_colour(const Layout& layout, std::uint32_t pixel)
{
    std::uint32_t rgb = 0;
    for (const Channel& channel : layout.channels) {
        const std::uint64_t all_ones = (std::uint64_t{1} << channel.bits) - 1;
        const auto value = static_cast<std::uint32_t>((pixel >> channel.shift) & all_ones);
        rgb = rgb << 8 | widen(value, channel.bits);
    }
    return rgb;
}

void decode_row(const Layout& layout, std::span<const std::uint8_t> row, std::span<std::uint32_t> out)
{
    switch (layout.bit_count) {
    case 16:
        for (std::size_t x = 0; x < out.size(); ++x)
            out[x] = masked_colour(layout, load_le16(row, 2 * x));
        break;
    case 24:
        for (std::size_t x = 0; x < out.size(); ++x) {
            const std::size_t at = 3 * x;
            out[x] = std::uint32_t{row[at + 2]} << 16 | std::uint32_t{row[at + 1]} << 8 | row[at];
        }
        break;
    case 32:
        for (std::size_t x = 0; x < out.size(); ++x)
            out[x] = masked_colour(layout, load_le32(row, 4 * x));
        break;
    default: {
        const auto bits = static_cast<std::size_t>(layout.bit_count);
        const std::uint32_t index_mask = (std::uint32_t{1} << bits) - 1;
        for (std::size_t x = 0; x < out.size(); ++x) {
            const std::size_t bit = x * bits;
            const auto shift = static_cast<unsigned>(8 - bits - bit % 8);
            out[x] = layout.palette[(row[bit / 8] >> shift) & index_mask];
        }
        break;
    }
    }
}

}  // namespace

void decode_rows(const Layout& layout, std::span<const std::uint8_t> file, Image& image)
{
    const auto width = static_cast<std::size_t>(layout.width);
    const auto height = static_cast<std::size_t>(layout.height);
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t y = layout.top_down ? row : height - 1 - row;
        decode_row(layout, file.subspan(layout.pixel_offset + row * layout.row_stride, layout.row_stride),
                   std::span(image.pixels).subspan(y * width, width));
    }
}

}  // namespace win16::bmp
