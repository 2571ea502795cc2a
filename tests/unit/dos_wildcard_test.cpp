/*
 * Checks how DOS wildcards match file names. The FCB form is 11 upper-case characters, 8 for the
 * name and 3 for the extension, padded with blanks, in which '*' fills the rest of its field with
 * '?'. The match table agrees with comparing pattern and name in that form, place by place, with
 * '?' accepting a blank too.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kernel/dos_wildcard.h"

namespace {

using win16::dos::to_fcb;
using win16::dos::wildcard_match;

struct MatchCase {
    std::string_view pattern;
    std::string_view name;
    bool matches;
};

// In row 9 the '?' meets the blank after A and matches; in row 13 the B stands in the third place,
// where "AB" has a blank, and fails. A pattern without an extension asks for a blank one, so "*"
// refuses SUN.BMP in row 3.
const MatchCase kMatches[] = {
    /* 0 */ {"*.*", "SUN.BMP", true},
    /* 1 */ {"*.*", "README", true},
    /* 2 */ {"*", "README", true},
    /* 3 */ {"*", "SUN.BMP", false},
    /* 4 */ {"*.BMP", "SUN.BMP", true},
    /* 5 */ {"*.bmp", "SUN.BMP", true},
    /* 6 */ {"*.BMP", "sun.bmp", true},
    /* 7 */ {"*.BMP", "SUN.TXT", false},
    /* 8 */ {"*.BMP", "README", false},
    /* 9 */ {"A?.BMP", "A.BMP", true},
    /* 10 */ {"A?.BMP", "AB.BMP", true},
    /* 11 */ {"A?.BMP", "ABC.BMP", false},
    /* 12 */ {"?.BMP", "AB.BMP", false},
    /* 13 */ {"A?B.BMP", "AB.BMP", false},
    /* 14 */ {"????????.???", "ABCDEFGH.ABC", true},
    /* 15 */ {"????????.???", "A", true},
    // Characters after '*' in the same part do not count.
    /* 16 */ {"S*N.BMP", "SUNSET.BMP", true},
    /* 17 */ {"S*N.BMP", "MOON.BMP", false},
    /* 18 */ {"*.B*", "SUN.BMP", true},
    /* 19 */ {"*.B*", "SUN", false},
    /* 20 */ {"*.B", "SUN.BMP", false},
    /* 21 */ {"*.", "README", true},
    /* 22 */ {"*.", "SUN.BMP", false},
    /* 23 */ {"SUN", "SUN.BMP", false},
    /* 24 */ {"SUN.*", "SUN", true},
    /* 25 */ {"SUN.*", "SUNSET.BMP", false},
    // Parts longer than their fields are cut, as DOS does.
    /* 26 */ {"ABCDEFGHIJ.BMP", "ABCDEFGH.BMP", true},
    /* 27 */ {"*.BMPX", "SUN.BMP", true},
    /* 28 */ {"SUN.BMP.X", "SUN.BMP", true},
    /* 29 */ {"*.*", ".", true},
    /* 30 */ {"*.*", "..", true},
    /* 31 */ {"*", "..", true},
    /* 32 */ {"*.BMP", ".", false},
    /* 33 */ {".", ".", true},
    /* 34 */ {".", "..", false},
    /* 35 */ {"", "SUN.BMP", false},
    /* 36 */ {"SUN~1.BMP", "sun~1.bmp", true},
    /* 37 */ {"?UN~?.BMP", "SUN~1.BMP", true},
    /* 38 */ {"\xe9*.*", "\xc9.BMP", true},
    /* 39 */ {"\xff?.*", "\x9f\x8a.BMP", true},
    /* 40 */ {"\xdf*.*", "SS.BMP", false},
};

TEST(DosWildcard, Matches)
{
    for (std::size_t i = 0; i < std::size(kMatches); ++i)
        EXPECT_EQ(wildcard_match(kMatches[i].pattern, kMatches[i].name), kMatches[i].matches) << "row " << i;
}

TEST(DosWildcard, FcbForm)
{
    // Built from the whole range, so that the padding blanks are compared as well.
    const auto text = [](std::string_view name) {
        const auto fcb = to_fcb(name);
        return std::string(fcb.begin(), fcb.end());
    };
    EXPECT_EQ(text("sun.bmp"), "SUN     BMP");
    EXPECT_EQ(text("*.b*"), "????????B??");
    // What follows a '*' is dropped up to the end of its field, here "B?" and "X".
    EXPECT_EQ(text("A*B?.*X"), "A??????????");
    EXPECT_EQ(text(".."), "..         ");
    EXPECT_EQ(text(".BMP"), "        BMP");
    // The surplus of an overlong name is skipped up to the dot, so the extension is still found.
    EXPECT_EQ(text(std::string(300, 'x') + ".yyyy"), "XXXXXXXXYYY");
}

}  // namespace
