// The system font's widths, and text measured and broken into lines with
// them, as dialogs, message boxes and static controls show it.
#include <gtest/gtest.h>

#include <string>

#include "gdi/system_font.h"
#include "user/controls/controls.h"
#include "win16.h"

namespace {

using win16::system_font_char_width;
using win16::system_font_text_width;

TEST(SystemFont, EachCharacterHasItsOwnWidth)
{
    struct Case {
        unsigned char c;
        int width;
    };
    const Case cases[] = {
        /* 0 */ {' ', 4},
        /* 1 */ {'i', 3},
        /* 2 */ {'a', 8},
        /* 3 */ {'m', 11},
        /* 4 */ {'W', 15},
        /* 5 */ {'0', 8},
        /* 6 */ {0x80, 11},  // the euro sign
        /* 7 */ {0x85, 14},  // the ellipsis
        /* 8 */ {0xC9, system_font_char_width('E')},  // accented letters as wide as their letters
        /* 9 */ {0xE9, system_font_char_width('e')},
        /* 10 */ {0xDC, system_font_char_width('U')},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row)
        EXPECT_EQ(system_font_char_width(cases[row].c), cases[row].width) << "row " << row;

    // Control characters and the codes that code page 1252 leaves undefined
    // take the box's width; every character is at least a pixel and at most
    // 16 pixels wide.
    const int box = system_font_char_width(0x7F);
    for (unsigned char c : {0x00, 0x09, 0x0A, 0x1F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(system_font_char_width(c), box) << int {c};
    for (int c = 0; c < 0x100; ++c) {
        EXPECT_GT(system_font_char_width(static_cast<unsigned char>(c)), 0) << c;
        EXPECT_LE(system_font_char_width(static_cast<unsigned char>(c)), 16) << c;
    }
    // The average of the lower-case letters is near the base unit of 8.
    int letters = 0;
    for (char c = 'a'; c <= 'z'; ++c)
        letters += system_font_char_width(static_cast<unsigned char>(c));
    EXPECT_NEAR(letters / 26.0, win16::dialog_base_width, 1.5);
}

TEST(SystemFont, TextIsMeasuredAndCutAndHitInTheCharactersWidths)
{
    EXPECT_EQ(system_font_text_width(""), 0);
    EXPECT_EQ(system_font_text_width("Wii"), 15 + 3 + 3);
    EXPECT_EQ(system_font_text_width(std::string_view("a\0b", 3)), 8 + system_font_char_width(0) + 8);

    struct Case {
        const char* text;
        int pixels;
        std::size_t fit;       // characters within the pixels
        std::size_t boundary;  // the boundary nearest to x = pixels
    };
    const Case cases[] = {
        /* 0 */ {"Wii", 0, 0, 0},
        /* 1 */ {"Wii", 7, 0, 0},    // left of W's middle
        /* 2 */ {"Wii", 8, 0, 1},    // right of it
        /* 3 */ {"Wii", 15, 1, 1},
        /* 4 */ {"Wii", 16, 1, 1},
        /* 5 */ {"Wii", 17, 1, 2},
        /* 6 */ {"Wii", 18, 2, 2},
        /* 7 */ {"Wii", 21, 3, 3},
        /* 8 */ {"Wii", 500, 3, 3},
        /* 9 */ {"Wii", -5, 0, 0},
        /* 10 */ {"", 10, 0, 0},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        EXPECT_EQ(win16::system_font_fit(c.text, c.pixels), c.fit) << "row " << row;
        EXPECT_EQ(win16::system_font_boundary_at(c.text, c.pixels), c.boundary) << "row " << row;
    }
}

struct WrapCase {
    const char* text;
    const char* widest;  // the line is as wide as this text
    int more;            // and so many pixels more
    std::vector<std::string> lines;
};

TEST(SystemFont, WrapsAtNewlinesAndBetweenWords)
{
    const WrapCase cases[] = {
        /* 0 */ {"", "short", 0, {""}},
        /* 1 */ {"short", "short", 0, {"short"}},
        /* 2 */ {"one two three", "one two", 0, {"one two", "three"}},
        /* 3 */ {"one two three", "one two", -1, {"one", "two", "three"}},
        /* 4 */ {"a\nb", "a", 0, {"a", "b"}},
        /* 5 */ {"a\r\nb\n", "a", 0, {"a", "b", ""}},
        /* 6 */ {"averyveryverylongword end", "end", 0, {"averyveryverylongword", "end"}},
        /* 7 */ {"two  blanks", "two  blanks", 0, {"two  blanks"}},
        /* 8 */ {"two  blanks", "two  blanks", -1, {"two", "blanks"}},
        /* 9 */ {"Drive C:\\PICS has NO bitmaps!", "has NO bitmaps!", 0, {"Drive C:\\PICS", "has NO bitmaps!"}},
        /* 10 */ {"trailing   ", "trai", 0, {"trailing"}},
        // Narrow letters fill a line that holds fewer wide ones.
        /* 11 */ {"iiii iiii WWWW", "iiii iiii", 0, {"iiii iiii", "WWWW"}},
        /* 12 */ {"WWWW iiii iiii", "iiii iiii", 0, {"WWWW", "iiii iiii"}},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const WrapCase& c = cases[row];
        EXPECT_EQ(win16::system_font_wrap(c.text, system_font_text_width(c.widest) + c.more), c.lines)
            << "row " << row;
    }
    // A label wraps as it shows: "&&" is one '&', a marking '&' nothing.
    const int shown = system_font_text_width("Tom & Jerry");
    EXPECT_EQ(win16::system_font_wrap("Tom && Jerry", shown, win16::shown_text_width).size(), 1u);
    EXPECT_EQ(win16::system_font_wrap("Tom && Jerry", shown).size(), 2u);
    EXPECT_EQ(win16::system_font_wrap("&Tom && Jerry", shown, win16::shown_text_width).size(), 1u);
}

TEST(SystemFont, GetTextExtentMeasuresInTheContextsLogicalUnits)
{
    const HDC hdc = CreateCompatibleDC(0);
    ASSERT_NE(hdc, 0);
    EXPECT_EQ(GetTextExtent(hdc, "Tapestro Setup", 14),
              static_cast<DWORD>(MAKELONG(system_font_text_width("Tapestro Setup"), 16)));
    // The count, not the terminator, ends the text.
    EXPECT_EQ(LOWORD(GetTextExtent(hdc, "Wii", 1)), 15);
    EXPECT_EQ(GetTextExtent(hdc, "", 0), static_cast<DWORD>(MAKELONG(0, 16)));
    // In tenths of a millimetre at 96 pixels to the inch, y up: a size still.
    SetMapMode(hdc, MM_LOMETRIC);
    EXPECT_EQ(GetTextExtent(hdc, "W", 1), static_cast<DWORD>(MAKELONG(40, 42)));
    EXPECT_EQ(GetTextExtent(hdc, nullptr, 3), 0u);
    EXPECT_EQ(GetTextExtent(hdc, "W", -1), 0u);
    DeleteDC(hdc);
    EXPECT_EQ(GetTextExtent(hdc, "W", 1), 0u);
}

}  // namespace
