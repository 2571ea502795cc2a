/*
 * Checks the string functions against exact bytes: copying and comparing, changing case in code
 * page 1252, and formatting. Characters beyond ASCII are written as hex escapes, so the results do
 * not depend on the encoding of the source. The formatting cases go through one helper that also
 * checks the returned length, so text and count are tested together.
 */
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
    // 7 characters from the copy and 8 from the addition, without the terminator.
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
    // \xf7 is the division sign and stays. \xff becomes \x9f, a pair that does not follow the
    // usual distance of 0x20.
    EXPECT_STREQ(text, "C:\\PICS\\SUN_1.BMP \xc0\xc9\xf7\xde\x9f\x8a");
    EXPECT_EQ(AnsiUpper(nullptr), nullptr);
    EXPECT_EQ(AnsiLower(nullptr), nullptr);
}

// Every letter of code page 1252 that has both cases: ASCII, the Latin-1
// letters and the four pairs of the 0x80 row. Signs, the sharp s, the micro
// sign and the ordinal indicators have one case only.
TEST(Strings, AnsiUpperAndAnsiLowerPairTheLettersOfCodePage1252)
{
    std::string upper;
    std::string lower;
    for (char c = 'A'; c <= 'Z'; ++c) {
        upper += c;
        lower += static_cast<char>(c + 32);
    }
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) {
            upper += static_cast<char>(c);
            lower += static_cast<char>(c + 0x20);
        }
    // These pairs are listed by hand because their distances differ: 0x10 for the first three,
    // 0x60 for the last.
    upper += "\x8a\x8c\x8e\x9f";
    lower += "\x9a\x9c\x9e\xff";
    std::string converted = lower;
    EXPECT_EQ(AnsiUpper(converted.data()), upper);
    converted = upper;
    EXPECT_EQ(AnsiLower(converted.data()), lower);

    std::string unchanged;
    // Starts at 1, since a zero byte would end the string for AnsiUpper and AnsiLower.
    for (int c = 1; c < 0x100; ++c)
        if ((upper + lower).find(static_cast<char>(c)) == std::string::npos)
            unchanged += static_cast<char>(c);
    // The two bytes stand side by side because everything between them, 0xD8 to 0xDE, is a letter
    // and was left out.
    EXPECT_NE(unchanged.find("\xd7\xdf"), std::string::npos);  // the sign and the sharp s are left as they are
    converted = unchanged;
    EXPECT_EQ(AnsiUpper(converted.data()), unchanged);
    converted = unchanged;
    EXPECT_EQ(AnsiLower(converted.data()), unchanged);
}

struct FormatCase {
    std::string expected;
    std::string actual;
};

std::string format(const char* pattern, auto... args)
{
    // Larger than the 1024 characters wsprintf writes at most, with room for the terminator.
    char out[1100];
    const int length = wsprintf(out, pattern, args...);
    EXPECT_EQ(length, static_cast<int>(std::strlen(out)));
    return out;
}

TEST(Strings, WsprintfConversions)
{
    // 65536 is 0x10000, whose low 16 bits are 0; 65535 has all 16 bits set and reads as -1 when
    // signed. In row 9 the minus sign counts towards the width, so -42 in four places is "-042". A
    // lone '%' at the end is dropped.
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
    // The text alone fills the limit, so the "!" is never written, and the helper sees 1024
    // returned as the length.
    EXPECT_EQ(format("%s!", long_text.c_str()), std::string(1024, 'x'));
}

}  // namespace
