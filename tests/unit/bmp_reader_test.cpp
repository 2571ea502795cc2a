// The BMP reader against the BMP Suite (good files pixel for pixel against
// ImageMagick, questionable and bad files with the outcome we chose for
// each), against hand-made files at and past every limit, and against host
// paths that are not regular files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gdi/dib.h"
#include "magick_image.h"
#include "picture_regions.h"
#include "temp_home.h"

namespace {

using win16::Image;
using win16::open_bmp_file;
using win16::read_bmp;
using testing_support::crop;
using testing_support::decode_region;
using testing_support::expect_same_pixels;
using testing_support::magick_image;
using Bytes = std::vector<std::uint8_t>;

const std::string suite_dir = std::string(TEST_DATA_DIR) + "/bmpsuite/";

Bytes suite_bytes(const std::string& name)
{
    const std::string text = testing_support::read_file(suite_dir + name);
    return Bytes(text.begin(), text.end());
}

// ---- The BMP Suite -------------------------------------------------------

enum class Outcome {
    refused,
    decodes,  // ImageMagick has no say: it refuses the file or widens colours otherwise
    magick,   // decodes to ImageMagick's pixels of `reference` (by default the file itself)
};

struct SuiteCase {
    const char* file;
    Outcome outcome;
    const char* reference = nullptr;
};

void PrintTo(const SuiteCase& row, std::ostream* out) { *out << row.file; }

class BmpSuite : public testing::TestWithParam<SuiteCase> {};

TEST_P(BmpSuite, DecodesOrRefusesAsExpected)
{
    const SuiteCase& row = GetParam();
    const std::optional<Image> image = read_bmp(suite_bytes(row.file));
    if (row.outcome == Outcome::refused) {
        EXPECT_FALSE(image);
        return;
    }
    ASSERT_TRUE(image);
    ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width) * image->height);
    if (row.outcome == Outcome::magick) {
        const std::optional<Image> theirs = magick_image(suite_dir + (row.reference ? row.reference : row.file));
        ASSERT_TRUE(theirs) << "ImageMagick's convert did not decode the reference";
        expect_same_pixels(*image, *theirs);
    }
}

std::string case_name(const testing::TestParamInfo<SuiteCase>& info)
{
    std::string name = info.param.file;
    name = name.substr(name.find('/') + 1);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

const SuiteCase good_files[] = {
    {"g/pal1.bmp", Outcome::magick},          {"g/pal1bg.bmp", Outcome::magick},
    {"g/pal1wb.bmp", Outcome::magick},        {"g/pal4.bmp", Outcome::magick},
    {"g/pal4gs.bmp", Outcome::magick},        {"g/pal4rle.bmp", Outcome::magick},
    {"g/pal8-0.bmp", Outcome::magick},        {"g/pal8.bmp", Outcome::magick},
    {"g/pal8gs.bmp", Outcome::magick},        {"g/pal8nonsquare.bmp", Outcome::magick},
    {"g/pal8os2.bmp", Outcome::magick},       {"g/pal8rle.bmp", Outcome::magick},
    {"g/pal8topdown.bmp", Outcome::magick},   {"g/pal8v4.bmp", Outcome::magick},
    {"g/pal8v5.bmp", Outcome::magick},        {"g/pal8w124.bmp", Outcome::magick},
    {"g/pal8w125.bmp", Outcome::magick},      {"g/pal8w126.bmp", Outcome::magick},
    {"g/rgb16-565.bmp", Outcome::magick},     {"g/rgb16-565pal.bmp", Outcome::magick},
    {"g/rgb16.bmp", Outcome::magick},         {"g/rgb16bfdef.bmp", Outcome::magick},
    {"g/rgb24.bmp", Outcome::magick},         {"g/rgb24pal.bmp", Outcome::magick},
    {"g/rgb32.bmp", Outcome::magick},         {"g/rgb32bf.bmp", Outcome::magick},
    {"g/rgb32bfdef.bmp", Outcome::magick},
};
INSTANTIATE_TEST_SUITE_P(BmpGood, BmpSuite, testing::ValuesIn(good_files), case_name);

const SuiteCase questionable_files[] = {
    {"q/pal1huffmsb.bmp", Outcome::refused},  // OS/2 Huffman
    {"q/pal1p1.bmp", Outcome::magick},        // a one-colour palette
    {"q/pal2.bmp", Outcome::decodes},         // 2 bits: ImageMagick refuses; pixels in BmpHandMade
    {"q/pal2color.bmp", Outcome::decodes},
    {"q/pal4rlecut.bmp", Outcome::magick},   // early end of bitmap: the rest is palette entry 0
    {"q/pal4rletrns.bmp", Outcome::magick},  // moves skip pixels: palette entry 0
    {"q/pal8offs.bmp", Outcome::magick},     // a gap before the pixels
    {"q/pal8os2-hs.bmp", Outcome::magick},   // bfSize too small: ignored
    {"q/pal8os2-sz.bmp", Outcome::magick},
    {"q/pal8os2sp.bmp", Outcome::magick},  // OS/2 1.x table shorter than 256
    {"q/pal8os2v2-16.bmp", Outcome::magick},
    {"q/pal8os2v2-40sz.bmp", Outcome::magick},
    // ImageMagick reads the 64-byte OS/2 2.x table wrongly; the picture is pal8's.
    {"q/pal8os2v2-sz.bmp", Outcome::magick, "g/pal8.bmp"},
    {"q/pal8os2v2.bmp", Outcome::magick, "g/pal8.bmp"},
    {"q/pal8oversizepal.bmp", Outcome::refused},  // 300 colours for 8 bits
    {"q/pal8rlecut.bmp", Outcome::magick},
    {"q/pal8rletrns.bmp", Outcome::magick},
    // Masks of 1 to 4 bits or more than 8: we widen by repeating the bits,
    // so that full stays full; ImageMagick shifts them instead.
    {"q/rgb16-231.bmp", Outcome::decodes},
    {"q/rgb16-3103.bmp", Outcome::decodes},
    {"q/rgb16faketrns.bmp", Outcome::magick},  // the unused top bit is set
    {"q/rgb24jpeg.bmp", Outcome::refused},
    {"q/rgb24largepal.bmp", Outcome::magick},  // a table of 300 beside 24-bit pixels: unused
    {"q/rgb24lprof.bmp", Outcome::magick},      // colour profiles: ignored
    {"q/rgb24png.bmp", Outcome::refused},
    {"q/rgb24prof.bmp", Outcome::magick},
    {"q/rgb24prof2.bmp", Outcome::magick},
    {"q/rgb24rle24.bmp", Outcome::refused},  // OS/2 RLE24
    {"q/rgb32-111110.bmp", Outcome::decodes},
    {"q/rgb32-7187.bmp", Outcome::decodes},
    {"q/rgb32-xbgr.bmp", Outcome::magick},
    {"q/rgb32fakealpha.bmp", Outcome::magick},
    {"q/rgb32h52.bmp", Outcome::magick},  // V2 header with masks inside
    {"q/rgba16-1924.bmp", Outcome::decodes},
    {"q/rgba16-4444.bmp", Outcome::decodes},
    {"q/rgba16-5551.bmp", Outcome::magick},
    {"q/rgba32-1.bmp", Outcome::magick},  // alpha is ignored
    {"q/rgba32-1010102.bmp", Outcome::decodes},
    {"q/rgba32-2.bmp", Outcome::magick},
    {"q/rgba32-61754.bmp", Outcome::decodes},
    {"q/rgba32-81284.bmp", Outcome::decodes},
    {"q/rgba32abf.bmp", Outcome::magick, "q/rgba32h56.bmp"},  // BI_ALPHABITFIELDS: ImageMagick refuses
    {"q/rgba32h56.bmp", Outcome::magick},                    // V3 header with masks inside
    {"q/rgba64.bmp", Outcome::refused},
};
INSTANTIATE_TEST_SUITE_P(BmpQuestionable, BmpSuite, testing::ValuesIn(questionable_files), case_name);

const SuiteCase bad_files[] = {
    {"b/badbitcount.bmp", Outcome::refused},
    {"b/badbitssize.bmp", Outcome::magick},  // biSizeImage is wrong and never used
    {"b/baddens1.bmp", Outcome::magick},     // the density is absurd and never used
    {"b/baddens2.bmp", Outcome::magick},
    {"b/badfilesize.bmp", Outcome::refused},  // bfSize past the end: cut short
    {"b/badheadersize.bmp", Outcome::refused},
    {"b/badpalettesize.bmp", Outcome::refused},
    {"b/badplanes.bmp", Outcome::refused},
    {"b/badrle.bmp", Outcome::refused},
    {"b/badrle4.bmp", Outcome::refused},
    {"b/badrle4bis.bmp", Outcome::refused},
    {"b/badrle4ter.bmp", Outcome::refused},
    {"b/badrlebis.bmp", Outcome::refused},
    {"b/badrleter.bmp", Outcome::refused},
    {"b/badwidth.bmp", Outcome::refused},
    {"b/pal8badindex.bmp", Outcome::decodes},  // indices past the 101 colours are black
    {"b/reallybig.bmp", Outcome::refused},
    {"b/rgb16-880.bmp", Outcome::refused},  // no blue mask
    {"b/rletopdown.bmp", Outcome::refused},
    {"b/shortfile.bmp", Outcome::refused},
};
INSTANTIATE_TEST_SUITE_P(BmpBad, BmpSuite, testing::ValuesIn(bad_files), case_name);

// Every prefix of a good file is refused; a sanitizer build sees that none
// reads past its end. The cut copies are exact-size allocations for that.
TEST(BmpTruncation, EveryPrefixOfAGoodFileIsRefused)
{
    for (const char* name : {"g/pal8.bmp", "g/pal1.bmp", "g/rgb16-565.bmp", "g/pal8os2.bmp", "g/pal4rle.bmp",
                             "g/pal8v5.bmp"}) {
        const Bytes whole = suite_bytes(name);
        // An RLE file cut right before its end-of-bitmap code is still whole.
        const std::size_t shortest_whole = std::string(name).find("rle") != std::string::npos ? whole.size() - 2
                                                                                              : whole.size();
        for (bool zero_size : {false, true}) {
            for (std::size_t length = 0; length < shortest_whole; ++length) {
                Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
                // With bfSize zeroed, the cut must show in the headers or rows.
                if (zero_size && cut.size() >= 6)
                    std::fill(cut.begin() + 2, cut.begin() + 6, 0);
                if (read_bmp(cut)) {
                    ADD_FAILURE() << name << " cut to " << length << " bytes, bfSize " << (zero_size ? "0" : "kept");
                    break;
                }
            }
        }
    }
}

// ---- Hand-made files -----------------------------------------------------

void put16(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    put16(bytes, at, value & 0xffff);
    put16(bytes, at + 2, value >> 16);
}

enum : std::uint32_t { bi_rgb = 0, bi_rle8 = 1, bi_rle4 = 2, bi_bitfields = 3, bi_alphabitfields = 6 };

// A BMP with a 40-byte info header, then `table` (colours as 0x00RRGGBB, or
// masks), then the pixel bytes. biClrUsed counts the table for up to 8 bits.
Bytes make_bmp(std::int32_t width, std::int32_t height, int bit_count, std::uint32_t compression,
               const std::vector<std::uint32_t>& table, const Bytes& pixels)
{
    const std::size_t offset = 54 + 4 * table.size();
    Bytes file(offset);
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 2, static_cast<std::uint32_t>(offset + pixels.size()));
    put32(file, 10, static_cast<std::uint32_t>(offset));
    put32(file, 14, 40);
    put32(file, 18, static_cast<std::uint32_t>(width));
    put32(file, 22, static_cast<std::uint32_t>(height));
    put16(file, 26, 1);
    put16(file, 28, static_cast<std::uint32_t>(bit_count));
    put32(file, 30, compression);
    put32(file, 46, bit_count <= 8 ? static_cast<std::uint32_t>(table.size()) : 0);
    for (std::size_t i = 0; i < table.size(); ++i)
        put32(file, 54 + 4 * i, table[i]);
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// An 8-bit picture of one grey, with every row present.
Bytes grey_bmp(std::int32_t width, std::int32_t height)
{
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    return make_bmp(width, height, 8, bi_rgb, {0x808080}, Bytes(stride * static_cast<std::size_t>(std::abs(height))));
}

// An OS/2 1.x BMP: 12-byte header with 16-bit sizes, 3-byte colours.
Bytes make_core_bmp(std::uint16_t width, std::uint16_t height, int bit_count, const std::vector<std::uint32_t>& table,
                    const Bytes& pixels)
{
    const std::size_t offset = 26 + 3 * table.size();
    Bytes file(offset);
    file[0] = 'B';
    file[1] = 'M';
    put32(file, 2, static_cast<std::uint32_t>(offset + pixels.size()));
    put32(file, 10, static_cast<std::uint32_t>(offset));
    put32(file, 14, 12);
    put16(file, 18, width);
    put16(file, 20, height);
    put16(file, 22, 1);
    put16(file, 24, static_cast<std::uint32_t>(bit_count));
    for (std::size_t i = 0; i < table.size(); ++i) {
        put16(file, 26 + 3 * i, table[i] & 0xffff);
        file[28 + 3 * i] = static_cast<std::uint8_t>(table[i] >> 16);
    }
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

Bytes rle8_bmp(std::int32_t width, std::int32_t height, const Bytes& stream)
{
    return make_bmp(width, height, 8, bi_rle8, {0x000000, 0xffffff}, stream);
}

Bytes patched(Bytes bytes, std::size_t at, std::uint32_t value)
{
    put32(bytes, at, value);
    return bytes;
}

struct OutcomeCase {
    const char* what;
    Bytes file;
    bool decodes;
};

TEST(BmpHandMade, LimitsAndLies)
{
    const Bytes rgb16 = make_bmp(1, 1, 16, bi_bitfields, {0xf800, 0x07e0, 0x001f}, Bytes(4));
    const OutcomeCase rows[] = {
        /* 0 */ {"16384 wide", grey_bmp(16384, 1), true},
        /* 1 */ {"16385 wide", grey_bmp(16385, 1), false},
        /* 2 */ {"16384 rows", grey_bmp(1, 16384), true},
        /* 3 */ {"16385 rows", grey_bmp(1, 16385), false},
        /* 4 */ {"16385 rows top-down", grey_bmp(1, -16385), false},
        /* 5 */ {"height INT32_MIN, whose negation overflows", patched(grey_bmp(1, 1), 22, 0x80000000), false},
        /* 6 */ {"65536 by 65536, 2^32 pixels", patched(patched(grey_bmp(1, 1), 18, 65536), 22, 65536), false},
        /* 7 */ {"16384 by 4097, over the pixel cap", rle8_bmp(16384, 4097, {0, 1}), false},
        /* 8 */ {"no columns", grey_bmp(0, 1), false},
        /* 9 */ {"no rows", patched(grey_bmp(1, 1), 22, 0), false},
        /* 10 */ {"bfOffBits past the end", patched(grey_bmp(1, 1), 10, 1000), false},
        /* 11 */ {"bfOffBits inside the info header", patched(grey_bmp(1, 1), 10, 40), false},
        /* 12 */ {"bfSize past the end", patched(grey_bmp(1, 1), 2, 63), false},
        /* 13 */ {"bfSize zero", patched(grey_bmp(1, 1), 2, 0), true},
        /* 14 */ {"257 colours for 8 bits", patched(grey_bmp(1, 1), 46, 257), false},
        /* 15 */ {"2 colours stated, room for 1", patched(grey_bmp(1, 1), 46, 2), false},
        /* 16 */ {"16-bit 5-6-5 masks", rgb16, true},
        /* 17 */ {"zero green mask", patched(rgb16, 58, 0), false},
        /* 18 */ {"green mask with a hole", patched(rgb16, 58, 0x06e0), false},
        /* 19 */ {"green mask overlapping red", patched(rgb16, 58, 0x0fe0), false},
        /* 20 */ {"blue mask beyond 16 bits", patched(rgb16, 62, 0x1f0000), false},
        /* 21 */ {"masks reaching into the pixels", patched(rgb16, 10, 62), false},
        /* 22 */ {"bit fields at 24 bits", make_bmp(1, 1, 24, bi_bitfields, {0xff0000, 0xff00, 0xff}, Bytes(4)), false},
        /* 23 */ {"RLE8 at 4 bits", make_bmp(1, 1, 4, bi_rle8, {0}, {1, 0, 0, 1}), false},
        /* 24 */ {"RLE4 at 8 bits", make_bmp(1, 1, 8, bi_rle4, {0}, {1, 0, 0, 1}), false},
        /* 25 */ {"RLE ending after its last row without end of bitmap", rle8_bmp(2, 2, {2, 1, 0, 0, 2, 1}), true},
        /* 26 */ {"RLE line end after the last row", rle8_bmp(2, 1, {2, 1, 0, 0, 0, 1}), true},
        /* 27 */ {"RLE line end above the top", rle8_bmp(2, 1, {0, 0, 0, 0, 0, 1}), false},
        /* 28 */ {"RLE ending mid-image", rle8_bmp(2, 2, {2, 1, 0, 0}), false},
        /* 29 */ {"RLE run one past the row", rle8_bmp(2, 1, {3, 1, 0, 1}), false},
        /* 30 */ {"RLE move to the row's end, then a line end", rle8_bmp(2, 2, {0, 2, 2, 0, 0, 0, 0, 1}), true},
        /* 31 */ {"RLE move one past the row's end", rle8_bmp(2, 2, {0, 2, 3, 0, 0, 1}), false},
        /* 32 */ {"RLE move above the top", rle8_bmp(2, 2, {0, 2, 0, 3, 0, 1}), false},
        /* 33 */ {"RLE move cut short", rle8_bmp(2, 2, {0, 2, 1}), false},
        /* 34 */ {"RLE literal cut short", rle8_bmp(4, 1, {0, 3, 1, 1}), false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << rows[i].what);
        EXPECT_EQ(read_bmp(rows[i].file).has_value(), rows[i].decodes);
    }
}

struct PixelCase {
    const char* what;
    Bytes file;
    int width;
    std::vector<std::uint32_t> pixels;  // top-down
};

TEST(BmpHandMade, Pixels)
{
    constexpr std::uint32_t red = 0xff0000, green = 0x00ff00, blue = 0x0000ff, white = 0xffffff;
    const PixelCase rows[] = {
        /* 0 */ {"2 bits, high bits first", make_bmp(5, 1, 2, bi_rgb, {red, green, blue, white}, {0x1b, 0x40, 0, 0}),
                 5, {red, green, blue, white, green}},
        /* 1 */ {"index past the palette is black", make_bmp(2, 1, 8, bi_rgb, {red, green}, {1, 7, 0, 0}), 2,
                 {green, 0}},
        /* 2 */ {"4-4-4 masks widen to full",
                 make_bmp(2, 1, 16, bi_bitfields, {0xf00, 0x0f0, 0x00f}, {0xff, 0x0f, 0x84, 0x03}), 2,
                 {white, 0x338844}},
        /* 3 */ {"10-bit masks keep their top 8 bits",
                 make_bmp(1, 1, 32, bi_bitfields, {0x3ff00000, 0x000ffc00, 0x000003ff}, {0x03, 0x00, 0xf8, 0x3f}),
                 1, {0xff8000}},
        /* 4 */ {"alpha bit fields, alpha ignored",
                 make_bmp(1, 1, 32, bi_alphabitfields, {0xff, 0xff00, 0xff0000, 0xff000000}, {0x11, 0x22, 0x33, 0x44}),
                 1, {0x112233}},
        /* 5 */ {"24 bits top-down", make_bmp(1, -2, 24, bi_rgb, {}, {0xff, 0, 0, 0, 0, 0, 0xff, 0}), 1, {blue, red}},
        /* 6 */ {"RLE4 runs alternate nibbles; literals of odd length",
                 make_bmp(5, 2, 4, bi_rle4, {0, red, green, blue}, {5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1}), 5,
                 {blue, red, green, 0, 0, red, green, red, green, red}},
        /* 7 */ {"RLE8 moves and an early end leave palette entry 0",
                 make_bmp(3, 2, 8, bi_rle8, {blue, red}, {0, 2, 1, 0, 1, 1, 0, 1}), 3,
                 {blue, blue, blue, blue, red, blue}},
        /* 8 */ {"OS/2 1.x table cut short by the pixels: the rest is black",
                 make_core_bmp(2, 1, 8, {red, green}, {2, 1, 0, 0}), 2, {0, green}},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << rows[i].what);
        const std::optional<Image> image = read_bmp(rows[i].file);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, rows[i].width);
        EXPECT_EQ(image->pixels, rows[i].pixels);
    }
}

// ---- Host files ----------------------------------------------------------

// Every depth, compression and row order, read from the file a region at a
// time: corners, single rows and columns, odd offsets that split bytes.
TEST(BmpFile, RegionsDecodeAsTheirPartOfTheWhole)
{
    for (const char* name : {"g/pal1.bmp", "q/pal2.bmp", "g/pal4.bmp", "g/pal4rle.bmp", "q/pal4rletrns.bmp",
                             "g/pal8.bmp", "g/pal8rle.bmp", "q/pal8rlecut.bmp", "g/pal8topdown.bmp", "g/rgb16-565.bmp",
                             "g/rgb24.bmp", "g/rgb32bf.bmp", "g/pal8os2.bmp"}) {
        SCOPED_TRACE(name);
        const std::optional<Image> whole = read_bmp(suite_bytes(name));
        const std::unique_ptr<win16::Picture> picture = open_bmp_file(suite_dir + name);
        ASSERT_TRUE(whole && picture);
        ASSERT_EQ(picture->width(), whole->width);
        ASSERT_EQ(picture->height(), whole->height);
        const int w = whole->width, h = whole->height;
        const win16::Region regions[] = {
            /* 0 */ {0, 0, w, h},
            /* 1 */ {0, 0, 1, 1},
            /* 2 */ {w - 1, h - 1, 1, 1},
            /* 3 */ {3, 5, w - 10, h - 20},
            /* 4 */ {7, 0, 1, h},
            /* 5 */ {0, h / 2, w, 1},
            /* 6 */ {w / 3, h / 3, w / 3, h / 3},
        };
        for (std::size_t i = 0; i < std::size(regions); ++i) {
            SCOPED_TRACE(testing::Message() << "region " << i);
            const std::optional<Image> part = decode_region(*picture, regions[i]);
            ASSERT_TRUE(part);
            expect_same_pixels(*part, crop(*whole, regions[i]));
        }
    }
}

// A file that shrinks after it was checked fails to decode, and one that
// lies about its rows is refused on its headers alone.
TEST(BmpFile, ShrunkOrLyingFiles)
{
    testing_support::TempHome home;
    const std::string good = testing_support::read_file(suite_dir + "g/rgb24.bmp");
    const std::filesystem::path path = home.write_file("shrinks.bmp", good);
    const std::unique_ptr<win16::Picture> picture = open_bmp_file(path.string());
    ASSERT_TRUE(picture);
    std::filesystem::resize_file(path, good.size() / 2);
    EXPECT_TRUE(decode_region(*picture, {0, picture->height() - 1, picture->width(), 1})) << "the bottom row is still there";
    EXPECT_FALSE(decode_region(*picture, {0, 0, picture->width(), picture->height()}));

    // 16384 by 4096 at 32 bits claims 256 MiB of rows; the file holds its headers.
    const std::filesystem::path liar = home.write_file("liar.bmp", good.substr(0, 54));
    std::string header = good.substr(0, 54);
    const auto put = [&header](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<char>(value >> (8 * i));
    };
    put(2, 0);
    put(18, 16384);
    put(22, 4096);
    header[28] = 32;
    home.write_file("liar.bmp", header);
    EXPECT_FALSE(open_bmp_file(liar.string()));
}

TEST(BmpFile, RefusesWhatIsNotAReadableRegularFile)
{
    testing_support::TempHome home;
    std::filesystem::create_directory(home.home() / "folder.bmp");
    const std::string rows[] = {
        /* 0 */ (home.home() / "missing.bmp").string(),
        /* 1 */ (home.home() / "folder.bmp").string(),
        /* 2 */ "/dev/zero",
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << ": " << rows[i]);
        EXPECT_FALSE(open_bmp_file(rows[i]));
    }
}

TEST(BmpFile, RefusesAFifoWithoutWaitingForAWriter)
{
    testing_support::TempHome home;
    const std::string fifo = (home.home() / "pipe.bmp").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::future<bool> result = std::async(std::launch::async, [&] { return open_bmp_file(fifo) != nullptr; });
    if (result.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // Release the reader so that the test ends.
        close(open(fifo.c_str(), O_WRONLY));
        FAIL() << "open_bmp_file waited on a FIFO";
    }
    EXPECT_FALSE(result.get());
}

TEST(BmpFile, RefusesAFileBeyondTheSizeCap)
{
    testing_support::TempHome home;
    const std::string good = testing_support::read_file(suite_dir + "g/pal8.bmp");
    // A good picture followed by zeros: only its size is wrong. Sparse, so cheap.
    const std::filesystem::path path = home.write_file("huge.bmp", good);
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(win16::max_bitmap_file_bytes) + 1);
    EXPECT_FALSE(open_bmp_file(path.string()));
    std::filesystem::resize_file(path, good.size() + 4096);
    EXPECT_TRUE(open_bmp_file(path.string()));
}

}  // namespace
