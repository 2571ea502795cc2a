// Device-independent bitmaps as the layer reads them from BMP files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gdi/picture.h"

namespace win16 {

// An image in memory: rows top-down, each pixel 0x00RRGGBB.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Larger bitmaps are refused, so no file can make the reader allocate much.
constexpr int max_bitmap_side = 16384;
constexpr std::int64_t max_bitmap_pixels = std::int64_t{64} * 1024 * 1024;
// The largest BMP file opened: the biggest 32-bit image and a megabyte for
// headers, palette and slack.
constexpr std::int64_t max_bitmap_file_bytes = max_bitmap_pixels * 4 + 1024 * 1024;

// Checks a BMP file held in memory, which must outlive the picture: every
// header, bit depth and compression that Windows users meet, and for RLE the
// whole stream. Nothing for anything malformed, truncated or too large.
// Indices past the colour table are black; pixels an RLE stream skips keep
// colour 0 of the table. Alpha is ignored.
std::unique_ptr<Picture> open_bmp(std::span<const std::uint8_t> file);
// The same for a regular host file of at most max_bitmap_file_bytes. Its
// headers are read and checked against its size before anything else; the
// rows of an uncompressed file are read only when they are decoded, an RLE
// stream is read whole and checked. Nothing for a missing file, a directory,
// a FIFO or a device, which are never read from.
std::unique_ptr<Picture> open_bmp_file(const std::string& host_path);
// Decodes a whole picture into memory; nothing when decoding fails.
std::optional<Image> decode_whole(const Picture& picture);
// Decodes a whole BMP file held in memory, as open_bmp checks it.
std::optional<Image> read_bmp(std::span<const std::uint8_t> file);

}  // namespace win16
