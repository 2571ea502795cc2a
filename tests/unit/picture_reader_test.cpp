// The JPEG and PNG readers against files that ImageMagick and Pillow write:
// every colour type, depth and layout decodes to ImageMagick's pixels (JPEG
// within the rounding of its transforms), regions to their part of the
// whole, and truncated, lying, corrupt and oversized files are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "gdi/dib.h"
#include "gdi/picture_readers.h"
#include "pictures/jpeg_png_readers.h"
#include "magick_image.h"
#include "picture_regions.h"
#include "temp_home.h"

namespace {

using testing_support::crop;
using testing_support::decode_region;
using testing_support::expect_same_pixels;
using testing_support::magick_image;
using win16::Image;

// How a file is made: a shell command run in the directory of the files
// (Python is Debian's, which has Pillow).
struct PictureCase {
    const char* file;
    const char* make;
    // What ImageMagick's decoding is compared with: its options, and how far
    // a channel may be off. Null for a file that must be refused.
    const char* magick_options;
    int tolerance;
};

// A Python line that patches a file of ours: the 4 bytes at an offset set
// to a big-endian number, and a PNG chunk's checksum put right.
#define PATCH(file, code) "/usr/bin/python3 -c \"import struct,zlib; d=bytearray(open('" file "','rb').read()); " code "\""

const PictureCase kCases[] = {
    /* 0 */ {"base.jpg", "convert rose: -resize 71x47! -quality 92 base.jpg", "", 1},
    /* 1 */ {"progressive.jpg", "convert base.jpg -interlace JPEG progressive.jpg", "", 1},
    /* 2 */ {"grey.jpg", "convert base.jpg -colorspace Gray grey.jpg", "", 1},
    /* 3 */ {"cmyk.jpg", "convert base.jpg -colorspace CMYK cmyk.jpg", "-colorspace sRGB", 3},
    /* 4 */ {"444.jpg", "convert base.jpg -sampling-factor 1x1 444.jpg", "", 1},
    /* 5 */ {"rgb.png", "convert base.jpg PNG24:rgb.png", "", 0},
    /* 6 */ {"palette.png", "convert base.jpg -colors 16 PNG8:palette.png", "", 0},
    /* 7 */ {"grey2.png", "convert base.jpg -colorspace Gray -depth 2 grey2.png", "", 0},
    /* 8 */ {"deep.png", "convert base.jpg -depth 16 PNG48:deep.png", "", 0},
    /* 9 */ {"interlaced.png", "convert base.jpg -interlace PNG interlaced.png", "", 0},
    /* 10 */ {"alpha.png", "convert base.jpg -alpha set -channel A -evaluate set 40% PNG32:alpha.png", "-alpha off", 0},
    /* 11 */ {"pil_trns.png",
              "/usr/bin/python3 -c \"from PIL import Image; i=Image.open('palette.png').convert('P'); "
              "i.info['transparency']=3; i.save('pil_trns.png', transparency=3)\"",
              "-alpha off", 0},
    /* 12 */ {"pil_la.png", "/usr/bin/python3 -c \"from PIL import Image; Image.open('base.jpg').convert('LA').save('pil_la.png')\"",
              "-alpha off", 0},
    /* 13 */ {"pil_i16.png",
              "/usr/bin/python3 -c \"from PIL import Image; Image.open('base.jpg').convert('L').point(lambda v: v * 256, 'I')"
              ".convert('I;16').save('pil_i16.png')\"",
              "", 1},  // 16 bits cut to 8 round either way
    /* 14 */ {"pil_progressive.jpg",
              "/usr/bin/python3 -c \"from PIL import Image; Image.open('base.jpg').save('pil_progressive.jpg', progressive=True, "
              "optimize=True, subsampling=2)\"",
              "", 1},
    /* 15 */ {"pil_cmyk.jpg",
              "/usr/bin/python3 -c \"from PIL import Image; Image.open('base.jpg').convert('CMYK').save('pil_cmyk.jpg')\"",
              "-colorspace sRGB", 3},
    // Refused: cut short, lying about their size, corrupt, too large, none.
    /* 16 */ {"truncated.jpg", "head -c 1500 base.jpg > truncated.jpg", nullptr, 0},
    /* 17 */ {"truncated.png", "head -c 3000 rgb.png > truncated.png", nullptr, 0},
    /* 18 */ {"taller.png", "cp rgb.png taller.png && " PATCH("taller.png",
              "d[20:24]=struct.pack('>I',94); d[29:33]=struct.pack('>I',zlib.crc32(bytes(d[12:29]))); "
              "open('taller.png','wb').write(d)"), nullptr, 0},
    /* 19 */ {"huge.png", "cp rgb.png huge.png && " PATCH("huge.png",
              "d[16:24]=struct.pack('>II',20000,20000); d[29:33]=struct.pack('>I',zlib.crc32(bytes(d[12:29]))); "
              "open('huge.png','wb').write(d)"), nullptr, 0},
    /* 20 */ {"badcrc.png", "cp rgb.png badcrc.png && " PATCH("badcrc.png",
              "i=d.index(b'IDAT'); d[i+20]^=0xFF; open('badcrc.png','wb').write(d)"), nullptr, 0},
    /* 21 */ {"taller.jpg", "cp base.jpg taller.jpg && " PATCH("taller.jpg",
              "i=d.index(b'\\\\xff\\\\xc0'); d[i+5:i+7]=struct.pack('>H',470); open('taller.jpg','wb').write(d)"),
              nullptr, 0},
    /* 22 */ {"huge.jpg", "cp base.jpg huge.jpg && " PATCH("huge.jpg",
              "i=d.index(b'\\\\xff\\\\xc0'); d[i+5:i+9]=struct.pack('>HH',20000,20000); open('huge.jpg','wb').write(d)"),
              nullptr, 0},
    /* 23 */ {"text.jpg", "echo not a picture > text.jpg", nullptr, 0},
    /* 24 */ {"header.png", "head -c 33 rgb.png > header.png", nullptr, 0},
    // Photo-like and of odd sides, so each DCT scaling rounds them up.
    /* 25 */ {"big.jpg", "convert -seed 7 -size 803x601 plasma: -blur 0x2 -quality 90 big.jpg", "", 1},
};

class PictureReader : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        win16::install_picture_readers(&win16::jpeg_png_readers());
        s_home = new testing_support::TempHome;
        for (const PictureCase& row : kCases) {
            const std::string command = "cd '" + s_home->home().string() + "' && " + row.make + " 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
    }
    static void TearDownTestSuite()
    {
        delete s_home;
        s_home = nullptr;
        win16::install_picture_readers(nullptr);
    }
    static std::string path(const char* file) { return (s_home->home() / file).string(); }

    static testing_support::TempHome* s_home;
};

testing_support::TempHome* PictureReader::s_home = nullptr;

TEST_F(PictureReader, DecodesAsImageMagickDoesOrRefuses)
{
    for (std::size_t row = 0; row < std::size(kCases); ++row) {
        const PictureCase& c = kCases[row];
        SCOPED_TRACE(testing::Message() << "row " << row << ": " << c.file);
        const std::unique_ptr<win16::Picture> picture = win16::open_picture_file(path(c.file));
        const std::optional<Image> ours = picture ? win16::decode_whole(*picture) : std::nullopt;
        if (!c.magick_options) {
            EXPECT_FALSE(ours);
            continue;
        }
        ASSERT_TRUE(ours);
        const std::optional<Image> theirs = magick_image(path(c.file), c.magick_options);
        ASSERT_TRUE(theirs);
        expect_same_pixels(*ours, *theirs, c.tolerance);
    }
}

// Corners, single rows and columns, and cuts inside a JPEG's blocks.
TEST_F(PictureReader, RegionsDecodeAsTheirPartOfTheWhole)
{
    const win16::Region regions[] = {{0, 0, 71, 47}, {0, 0, 1, 1}, {70, 46, 1, 1}, {13, 9, 30, 20},
                                     {0, 23, 71, 1}, {35, 0, 1, 47}, {17, 17, 54, 30}};
    for (const char* file : {"base.jpg", "progressive.jpg", "cmyk.jpg", "rgb.png", "interlaced.png", "deep.png"}) {
        const std::unique_ptr<win16::Picture> picture = win16::open_picture_file(path(file));
        ASSERT_TRUE(picture) << file;
        const std::optional<Image> whole = win16::decode_whole(*picture);
        ASSERT_TRUE(whole) << file;
        for (const win16::Region& region : regions) {
            SCOPED_TRACE(testing::Message() << file << " at " << region.x << "," << region.y << " " << region.width
                                            << "x" << region.height);
            const std::optional<Image> part = decode_region(*picture, region);
            ASSERT_TRUE(part);
            expect_same_pixels(*part, crop(*whole, region));
        }
    }
}

// A JPEG drawn far smaller than it is decodes shrunk by the DCT: by the
// largest of 8, 4 and 2 that keeps it at least the size asked for, sides
// rounded up; its pixels are those of Pillow's decode at that scaling.
TEST_F(PictureReader, ReducedJpegIsTheSmallestDctScalingAtLeastTheSizeAsked)
{
    const std::string home = s_home->home().string();
    const std::string pillow = "cd '" + home + "' && /usr/bin/python3 -c \"from PIL import Image\n"
                               "for d in 2, 4, 8:\n"
                               "    i = Image.open('big.jpg'); i.draft('RGB', (803 // d, 601 // d)); i.save(f'big_{d}.ppm')\"";
    ASSERT_EQ(std::system(pillow.c_str()), 0);
    const std::unique_ptr<win16::Picture> picture = win16::open_picture_file(path("big.jpg"));
    ASSERT_TRUE(picture);
    const struct {
        int width, height;  // asked for
        int divisor;        // 0: no reduction
    } cases[] = {
        {1, 1, 8},      {101, 76, 8},  {102, 76, 4}, {101, 77, 4}, {201, 151, 4}, {202, 2, 2},
        {10, 152, 2},   {402, 301, 2}, {403, 1, 0},  {1, 302, 0},  {803, 601, 0}, {2000, 2000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const std::unique_ptr<win16::Picture> reduced = picture->reduced(c.width, c.height);
        if (c.divisor == 0) {
            EXPECT_FALSE(reduced);
            continue;
        }
        ASSERT_TRUE(reduced);
        EXPECT_EQ(reduced->width(), (803 + c.divisor - 1) / c.divisor);
        EXPECT_EQ(reduced->height(), (601 + c.divisor - 1) / c.divisor);
        const std::optional<Image> ours = win16::decode_whole(*reduced);
        const std::optional<Image> theirs = magick_image(home + "/big_" + std::to_string(c.divisor) + ".ppm");
        ASSERT_TRUE(ours && theirs);
        expect_same_pixels(*ours, *theirs, 1);
    }
    // A reduction reads the file anew: one cut short fails to decode.
    const std::string cut = "cd '" + home + "' && head -c 30000 big.jpg > big_cut.jpg";
    ASSERT_EQ(std::system(cut.c_str()), 0);
    const std::unique_ptr<win16::Picture> truncated = win16::open_picture_file(path("big_cut.jpg"));
    ASSERT_TRUE(truncated);
    const std::unique_ptr<win16::Picture> reduced = truncated->reduced(100, 75);
    ASSERT_TRUE(reduced);
    EXPECT_FALSE(win16::decode_whole(*reduced));
    // PNG shrinks nothing while decoding.
    EXPECT_FALSE(win16::open_picture_file(path("rgb.png"))->reduced(1, 1));
}

}  // namespace
