// The icon for desktops: the same picture as a 4-bit palette PNG, its image
// data in stored (uncompressed) deflate blocks, so no zlib is needed.
#include <array>
#include <fstream>

#include "canvas.h"

namespace make_art {

namespace {

void put32_big(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// A chunk: length, type, data and the CRC of type and data.
void put_chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data)
{
    put32_big(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32_big(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks of at most 65535 bytes each.
std::vector<std::uint8_t> zlib_stored(const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t offset = 0;
    do {
        const std::size_t size = std::min<std::size_t>(data.size() - offset, 65535);
        const bool last = offset + size == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                   data.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
    } while (offset < data.size());
    put32_big(out, adler32(data));
    return out;
}

}  // namespace

bool write_png4(const Canvas& canvas, const std::string& path)
{
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<std::uint8_t> header;
    put32_big(header, static_cast<std::uint32_t>(canvas.width()));
    put32_big(header, static_cast<std::uint32_t>(canvas.height()));
    header.insert(header.end(), {4, 3, 0, 0, 0});  // 4 bits, palette, deflate, no filter, no interlace
    put_chunk(out, "IHDR", header);

    std::vector<std::uint8_t> palette;
    for (const std::uint32_t rgb : standard_palette)
        palette.insert(palette.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                       static_cast<std::uint8_t>(rgb)});
    put_chunk(out, "PLTE", palette);

    // Each row: filter type 0, then two pixels to a byte, top row first.
    const std::size_t row_bytes = (static_cast<std::size_t>(canvas.width()) + 1) / 2;
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < canvas.height(); ++y) {
        rows.push_back(0);
        std::vector<std::uint8_t> row(row_bytes, 0);
        for (int x = 0; x < canvas.width(); ++x)
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? canvas.at(x, y) << 4 : canvas.at(x, y));
        rows.insert(rows.end(), row.begin(), row.end());
    }
    put_chunk(out, "IDAT", zlib_stored(rows));
    put_chunk(out, "IEND", {});

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace make_art
