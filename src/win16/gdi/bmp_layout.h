// What a BMP file's headers say about its pixels, parsed and checked against
// the file, and the decoders that turn the pixel data into an image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "gdi/dib.h"

namespace win16::bmp {

enum class Compression { none, rle8, rle4 };

// Where one colour of a 16- or 32-bit pixel lies: its lowest bit and its width.
struct Channel {
    int shift = 0;
    int bits = 0;
};

struct Layout {
    int width = 0;
    int height = 0;         // number of rows, always positive
    bool top_down = false;  // the file's first row is the image's top row
    int bit_count = 0;
    Compression compression = Compression::none;
    std::array<Channel, 3> channels{};          // red, green, blue of 16- and 32-bit pixels
    std::array<std::uint32_t, 256> palette{};  // 0x00RRGGBB; entries the file lacks stay black
    std::size_t pixel_offset = 0;
    std::size_t row_stride = 0;  // bytes per uncompressed row, padded to 4
};

// Parses the file header, the info header of any version, the bit masks and
// the colour table. Nothing unless every field is sane, the image is within
// the caps and, for uncompressed pixels, every row lies inside the file.
std::optional<Layout> parse_layout(std::span<const std::uint8_t> file);

// Fills the image (already sized to the layout) from uncompressed rows, which
// parse_layout has found inside the file.
void decode_rows(const Layout& layout, std::span<const std::uint8_t> file, Image& image);

// Fills the image (sized to the layout, every pixel palette entry 0) from an
// RLE8 or RLE4 stream. False when the stream would write outside the image,
// or runs out of data before its end-of-bitmap code while rows remain.
bool decode_rle(const Layout& layout, std::span<const std::uint8_t> file, Image& image);

}  // namespace win16::bmp
