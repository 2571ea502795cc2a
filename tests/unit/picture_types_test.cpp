// Which kinds of picture the program takes, as [Tapestro] Pictures lists them.
#include <gtest/gtest.h>

#include <string>

#include "changer/picture_types.h"
#include "temp_home.h"

namespace {

struct TypesCase {
    const char* profile;  // the [Tapestro] section's lines
    const char* taken;    // every extension taken, as the Open dialog's pattern
    int more;
};

const TypesCase kTypes[] = {
    /* 0 */ {"", "*.bmp", 0},
    /* 1 */ {"Pictures=BMP\n", "*.bmp", 0},
    /* 2 */ {"Pictures=BMP JPG JPEG PNG\n", "*.bmp;*.jpg;*.jpe;*.png", 1},
    /* 3 */ {"pictures = png, *.Jpg;.bmp\n", "*.png;*.jpg;*.bmp", 1},
    // Words that name no picture the desktop shows are passed over; with
    // none left, bitmaps are taken.
    /* 4 */ {"Pictures=GIF TXT\n", "*.bmp", 0},
    /* 5 */ {"Pictures=\n", "*.bmp", 0},
    /* 6 */ {"Pictures=PNG PNG png\n", "*.png", 1},
    /* 7 */ {"Pictures=JPEGS BMPX\n", "*.jpe;*.bmp", 1},
};

TEST(PictureTypes, TheListNamesTheKindsTaken)
{
    for (std::size_t row = 0; row < std::size(kTypes); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        testing_support::TempHome home;
        home.write_file(".config/tapestro/WIN.INI", std::string("[Tapestro]\n") + kTypes[row].profile);
        const PictureTypes types;
        char pattern[PictureTypes::patternSize];
        types.Pattern(pattern);
        EXPECT_STREQ(pattern, kTypes[row].taken);
        EXPECT_EQ(types.MoreThanBitmaps(), kTypes[row].more);
        for (const char* ext : {".BMP", ".JPG", ".JPE", ".PNG"}) {
            const std::string wanted = std::string("*") + ext;
            std::string lower;
            for (char c : wanted)
                lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            EXPECT_EQ(types.Takes(ext), std::string(pattern).find(lower) != std::string::npos ? 1 : 0) << ext;
        }
        EXPECT_EQ(types.Takes(".bmp"), 0) << "extensions compare upper-cased";
        EXPECT_EQ(types.Takes(".GIF"), 0);
    }
}

}  // namespace
