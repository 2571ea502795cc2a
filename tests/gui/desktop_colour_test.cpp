// The desktop colour from "[colors] Background" in WIN.INI.
#include <gtest/gtest.h>

#include <string>

#include "temp_home.h"
#include "x11/desktop_colour.h"

namespace {

using namespace testing_support;

struct Case {
    const char* profile;  // WIN.INI, whole
    std::uint32_t colour;
};

TEST(DesktopColour, FromTheProfile)
{
    const Case cases[] = {
        /* 0 */ {"[colors]\nBackground=0 128 128\n", 0x008080},
        /* 1 */ {"[COLORS]\nbackground=255 0 1\n", 0xff0001},
        /* 2 */ {"[colors]\nBackground=  12\t34  56  \n", 0x0c2238},
        /* 3 */ {"", 0xc0c0c0},
        /* 4 */ {"[colors]\nWindow=0 0 0\n", 0xc0c0c0},
        /* 5 */ {"[colors]\nBackground=256 0 0\n", 0xc0c0c0},
        /* 6 */ {"[colors]\nBackground=0 128\n", 0xc0c0c0},
        /* 7 */ {"[colors]\nBackground=0 128 128 5\n", 0xc0c0c0},
        /* 8 */ {"[colors]\nBackground=-1 0 0\n", 0xc0c0c0},
        /* 9 */ {"[colors]\nBackground=0x10 0 0\n", 0xc0c0c0},
        /* 10 */ {"[colors]\nBackground=0,128,128\n", 0xc0c0c0},
        /* 11 */ {"[colors]\nBackground=\n", 0xc0c0c0},
    };
    TempHome home;
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        home.write_file(".config/tapestro/WIN.INI", cases[row].profile);
        EXPECT_EQ(win16::desktop_colour(), cases[row].colour) << "row " << row;
    }
}

}  // namespace
