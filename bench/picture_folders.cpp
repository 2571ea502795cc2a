/*
 * Builds the picture folders the benchmarks draw on and writes the profile that names the current
 * wallpaper. Each folder holds two pictures of one size, A and B, and A is the one recorded.
 * Bitmaps are assembled in memory byte by byte, while PNG and JPEG files come from ImageMagick's
 * convert, whose failure throws. A folder is made first, because recording takes its DOS path.
 */
#include "picture_folders.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace bench {

namespace {

namespace fs = std::filesystem;

// Low byte first, as BMP stores its fields: 1078 in 4 bytes becomes 36 04 00 00 in hex.
void put_le(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A bottom-up BMP of 4, 8 or 24 bits per pixel: a gradient tinted by shade,
// so the two pictures of a folder differ in every pixel.
std::string gradient_bmp(int width, int height, int bits, std::uint8_t shade)
{
    // Rows are padded to a multiple of 4 bytes: 201 pixels at 24 bits take 603 bytes, rounded up
    // to 604.
    const int stride = (width * bits / 8 + 3) & ~3;
    const int colours = bits <= 8 ? 1 << bits : 0;
    // Offset of the pixels, past 54 header bytes and 4 per palette colour: 118 at 4 bits, 1078 at
    // 8.
    const int header = 54 + 4 * colours;
    std::string out = "BM";
    out.reserve(static_cast<std::size_t>(header) + static_cast<std::size_t>(stride) * height);
    put_le(out, static_cast<std::uint32_t>(header + stride * height), 4);
    put_le(out, 0, 4);
    put_le(out, static_cast<std::uint32_t>(header), 4);
    for (const std::uint32_t field : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)})
        put_le(out, field, 4);
    put_le(out, 1, 2);
    put_le(out, static_cast<std::uint32_t>(bits), 2);
    for (const std::uint32_t field : {0u, static_cast<std::uint32_t>(stride * height), 2835u, 2835u,
                                      static_cast<std::uint32_t>(colours), 0u})
        put_le(out, field, 4);
    for (int i = 0; i < colours; ++i) {
        const int level = i * 255 / (colours - 1);
        // Stored as blue, green, red, zero. With a palette, shade enters only here, so both
        // pictures have the same indices.
        put_le(out, static_cast<std::uint32_t>(level << 16 | (255 - level) << 8 | shade), 4);
    }
    // Reused for each row; its padding bytes are not written and stay zero.
    std::string row(static_cast<std::size_t>(stride), '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                row[3 * x] = static_cast<char>(shade);
                row[3 * x + 1] = static_cast<char>(y & 0xff);
                row[3 * x + 2] = static_cast<char>(x & 0xff);
            } else if (bits == 8) {
                row[x] = static_cast<char>((x + y) & 0xff);
            } else if (x % 2 == 0) {
                // Two pixels share a byte, the left one in the high half, so an even x writes
                // both: x + y = 39 gives 4 and 5, or 0x45.
                row[x / 2] = static_cast<char>(((x + y) / 8 % 16) << 4 | ((x + y + 1) / 8 % 16));
            }
        }
        out += row;
    }
    return out;
}

}  // namespace

std::string size_name(const PictureSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height) + " " + std::to_string(size.bits) + "-bit";
}

PictureFolder make_picture_folder(const BenchHome& home, int index, const PictureSize& size, bool with_png)
{
    const std::string name = "S" + std::to_string(index);
    const fs::path dir = home.root() / "pics" / name;
    fs::create_directories(dir);
    // The temporary stream closes with the statement, so the file is complete before convert reads
    // it.
    std::ofstream(dir / "A.BMP", std::ios::binary) << gradient_bmp(size.width, size.height, size.bits, 0x40);
    std::ofstream(dir / "B.BMP", std::ios::binary) << gradient_bmp(size.width, size.height, size.bits, 0xc0);
    // The PNG path is filled in even when with_png is false and no such file is made.
    const PictureFolder folder {"C:\\PICS\\" + name, (dir / "A.BMP").string(), (dir / "A.PNG").string()};
    if (with_png && wait_for(spawn({"/usr/bin/convert", folder.bmp, folder.png})) != 0)
        throw std::runtime_error("ImageMagick's convert did not make " + folder.png);
    return folder;
}

void record_wallpaper(const BenchHome& home, const PictureFolder& folder, bool tiled)
{
    // Opening truncates the profile, so no setting from an earlier row carries over.
    std::ofstream(home.profile(), std::ios::binary)
        << "[Desktop]\nwallpaper=" << folder.dos_dir << "\\A.BMP\nTileWallpaper=" << (tiled ? 1 : 0) << "\n";
}

PhotoFolder make_photo_folder(const BenchHome& home, int width, int height)
{
    const fs::path dir = home.root() / "pics" / "PHOTO";
    fs::create_directories(dir);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (const char* name : {"A", "B"}) {
        const std::string path = (dir / (std::string(name) + ".JPG")).string();
        // Different seeds make the two plasma images differ.
        if (wait_for(spawn({"/usr/bin/convert", "-seed", name[0] == 'A' ? "1" : "2", "-size", size, "plasma:",
                            "-quality", "90", path}))
            != 0)
            throw std::runtime_error("ImageMagick's convert did not make " + path);
    }
    return {"C:\\PICS\\PHOTO", (dir / "A.JPG").string()};
}

void record_filled_photo(const BenchHome& home, const PhotoFolder& folder)
{
    std::ofstream(home.profile(), std::ios::binary) << "[Desktop]\nwallpaper=" << folder.dos_dir
                                                     << "\\A.JPG\nTileWallpaper=0\nWallpaperStyle=10\n"
                                                        "[Tapestro]\nPictures=BMP JPG\n";
}

}  // namespace bench
