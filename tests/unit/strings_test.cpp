#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win16.h"

namespace {

TEST(Strings, CopyConcatenateLengthCompare)
{
    char buffer[32];
    EXPECT_EQ(lstrcpy(buffer, "C:\\PICS"), buffer);
    lstrcat(buffer, "\\SUN.BMP");
    EXPECT_STREQ(buffer, "C:\\PICS\\SUN.BMP");
    EXPECT_EQ(lstrlen(buffer), 15);
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrcmp("SUN.BMP", "SUN.BMP"), 0);
    EXPECT_NE(lstrcmp("sun.bmp", "SUN.BMP"), 0);  // case counts
    EXPECT_LT(lstrcmp("A", "B"), 0);
    EXPECT_GT(lstrcmp("B", ""), 0);
}

TEST(Strings, AnsiUpperWorksInPlaceOnWindowsLetters)
{
    char text[] = "c:\\pics\\sun_1.bmp \xe0\xe9\xf7\xfe\xff\x9a";
    EXPECT_EQ(AnsiUpper(text), text);
    EXPECT_STREQ(text, "C:\\PICS\\SUN_1.BMP \xc0\xc9\xf7\xde\x9f\x8a");
    EXPECT_EQ(AnsiUpper(nullptr), nullptr);
}

struct FormatCase {
    std::string expected;
    std::string actual;
};

std::string format(const char* pattern, auto... args)
{
    char out[1100];
    const int length = wsprintf(out, pattern, args...);
    EXPECT_EQ(length, static_cast<int>(std::strlen(out)));
    return out;
}

TEST(Strings, WsprintfConversions)
{
    const FormatCase cases[] = {
        /* 0 */ {"directory C:\\PICS\\", format("directory %s", "C:\\PICS\\")},
        /* 1 */ {"AutoInterval: 30 mins", format("AutoInterval: %u mins", 30)},
        // Without 'l' integers are 16 bits wide.
        /* 2 */ {"0", format("%u", 65536)},
        /* 3 */ {"65535", format("%u", -1)},
        /* 4 */ {"-1", format("%d", 65535)},
        /* 5 */ {"-32768", format("%d", -32768)},
        /* 6 */ {"4294967295", format("%lu", DWORD {0xFFFFFFFF})},
        /* 7 */ {"-2147483648", format("%ld", LONG {-2147483647 - 1})},
        /* 8 */ {"1800000", format("%lu", DWORD {1800000})},
        /* 9 */ {"[  42][42  ][0042][-042]", format("[%4u][%-4d][%04u][%04d]", 42, 42, 42, -42)},
        /* 10 */ {"ff FF 100%", format("%x %X %u%%", 255, 255, 100)},
        /* 11 */ {"a-z", format("%c-%c", 'a', 'z')},
        /* 12 */ {"(null)", format("%s", static_cast<const char*>(nullptr))},
        /* 13 */ {"end", format("end%")},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row)
        EXPECT_EQ(cases[row].actual, cases[row].expected) << "row " << row;
}

TEST(Strings, WsprintfStopsAt1024Characters)
{
    const std::string long_text(2000, 'x');
    EXPECT_EQ(format("%s!", long_text.c_str()), std::string(1024, 'x'));
}

}  // namespace
