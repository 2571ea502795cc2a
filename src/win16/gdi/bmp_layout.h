// What a BMP file's headers say about its pixels, parsed and checked against
// the file, and the decoders that turn the pixel data into an image.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gdi/dib.h"
#include "gdi/picture.h"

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

// parse_layout reads no further into a file than this.
constexpr std::size_t layout_head_bytes = 2048;

// Parses the file header, the info header of any version, the bit masks and
// the colour table from head, the file's first min(layout_head_bytes,
// file_size) bytes. Nothing unless every field is sane, the image is within
// the caps and, for uncompressed pixels, every row lies inside the file.
std::optional<Layout> parse_layout(std::span<const std::uint8_t> head, std::uint64_t file_size);
// The same of a file held whole in memory.
inline std::optional<Layout> parse_layout(std::span<const std::uint8_t> file)
{
    return parse_layout(file.first(std::min(file.size(), layout_head_bytes)), file.size());
}

// Reads into.size() bytes at offset; false when the file ends first.
bool read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> into);

// A file's bytes by their offset: the whole file in memory, or an open file
// read as asked.
class FileBytes {
public:
    explicit FileBytes(std::span<const std::uint8_t> memory) : m_memory(memory) {}
    explicit FileBytes(int fd) : m_fd(fd) {}

    // The size bytes at offset, from memory or read into scratch. Nothing
    // when the file ends before them.
    std::optional<std::span<const std::uint8_t>> read(std::uint64_t offset, std::size_t size,
                                                       std::vector<std::uint8_t>& scratch) const;

private:
    std::span<const std::uint8_t> m_memory;
    int m_fd = -1;
};

// Decodes region of the image from uncompressed rows, which parse_layout
// has found inside the file: only the bytes of the region's rows and
// columns are read. False when the file has become shorter.
bool decode_rows(const Layout& layout, const FileBytes& file, Region region, RowSink& sink);

// Decodes an RLE8 or RLE4 stream (the file's bytes from the pixel offset)
// from its start, keeping only the region's rows; an empty region checks
// the stream alone. False when the stream would write outside the image, or
// runs out of data before its end-of-bitmap code while rows remain.
bool decode_rle(const Layout& layout, std::span<const std::uint8_t> stream, Region region, RowSink& sink);

}  // namespace win16::bmp
