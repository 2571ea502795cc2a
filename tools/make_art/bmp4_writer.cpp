#include <fstream>

#include "canvas.h"

namespace make_art {

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

bool write_bmp4(const Canvas& canvas, const std::string& path)
{
    // Two pixels to a byte, rows padded to four bytes, bottom row first.
    const std::uint32_t row_bytes = (static_cast<std::uint32_t>(canvas.width()) + 7) / 8 * 4;
    const std::uint32_t header_bytes = 14 + 40 + 16 * 4;
    const std::uint32_t pixel_bytes = row_bytes * static_cast<std::uint32_t>(canvas.height());

    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, header_bytes + pixel_bytes);
    put32(out, 0);
    put32(out, header_bytes);

    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(canvas.width()));
    put32(out, static_cast<std::uint32_t>(canvas.height()));
    put16(out, 1);  // planes
    put16(out, 4);  // bits per pixel
    put32(out, 0);  // no compression
    put32(out, pixel_bytes);
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, 16);  // colours used
    put32(out, 16);  // colours important

    for (std::uint32_t rgb : standard_palette)
        put32(out, rgb);  // blue, green, red, reserved: little-endian 0x00RRGGBB

    for (int y = canvas.height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(row_bytes, 0);
        for (int x = 0; x < canvas.width(); ++x)
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? canvas.at(x, y) << 4 : canvas.at(x, y));
        out.insert(out.end(), row.begin(), row.end());
    }

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace make_art
