#include "bmp_fixture.h"

#include <vector>

namespace testing_support {

namespace {

void put16(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

std::string bmp_of(const win16::Image& image)
{
    const std::uint32_t stride = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t image_size = stride * static_cast<std::uint32_t>(image.height);
    std::string out = "BM";
    put32(out, 54 + image_size);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(image.width));
    put32(out, static_cast<std::uint32_t>(image.height));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // BI_RGB
    put32(out, image_size);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = image.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t colour = image.at(x, y);
            row.push_back(static_cast<char>(colour & 0xFF));
            row.push_back(static_cast<char>((colour >> 8) & 0xFF));
            row.push_back(static_cast<char>((colour >> 16) & 0xFF));
        }
        row.resize(stride, '\0');
        out += row;
    }
    return out;
}

std::string solid_bmp(int width, int height, std::uint32_t colour)
{
    return bmp_of({width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)});
}

PictureOf::PictureOf(const win16::Image& image)
    : m_file(bmp_of(image)),
      m_picture(win16::open_bmp({reinterpret_cast<const std::uint8_t*>(m_file.data()), m_file.size()}))
{
}

}  // namespace testing_support
