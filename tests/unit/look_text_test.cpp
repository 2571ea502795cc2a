// The system font's glyphs and text with mnemonics.
#include <gtest/gtest.h>

#include <string>

#include "look/system_font_glyphs.h"
#include "look/text.h"
#include "user/controls/controls.h"

namespace {

using namespace win16::look;

win16::Image blank(int width, int height)
{
    return win16::Image {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, white)};
}

// The rows of a character drawn at the image's left edge, as text: '#' for a
// set pixel.
std::string picture(const win16::Image& image, int width)
{
    std::string rows;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < width; ++x)
            rows += image.at(x, y) == black ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

bool has_ink(unsigned char c)
{
    for (int row = 0; row < 16; ++row)
        if (glyph_row(c, row))
            return true;
    return false;
}

bool same_picture(unsigned char a, unsigned char b)
{
    for (int row = 0; row < 16; ++row)
        if (glyph_row(a, row) != glyph_row(b, row))
            return false;
    return true;
}

TEST(LookGlyphs, BoldProportionalCharactersOnACommonBaseline)
{
    win16::Image image = blank(11, 16);
    Canvas canvas(image);
    EXPECT_EQ(draw_text(canvas, 0, 0, "A", black), 11);
    EXPECT_EQ(picture(image, 11),
              "...........\n"
              "...........\n"
              "....##.....\n"
              "....##.....\n"
              "...####....\n"
              "...#..#....\n"
              "..##..##...\n"
              "..##..##...\n"
              ".##....##..\n"
              ".########..\n"
              ".##....##..\n"
              "##......##.\n"
              "##......##.\n"
              "...........\n"
              "...........\n"
              "...........\n");
    // The stems are two pixels wide; capitals stand on the baseline and
    // descenders go below it.
    for (int row = 2; row <= 12; ++row)
        EXPECT_EQ(glyph_row('l', row), 0xC000) << row;
    EXPECT_EQ(glyph_row('H', win16::system_font_ascent), 0);
    EXPECT_NE(glyph_row('H', win16::system_font_ascent - 1), 0);
    EXPECT_NE(glyph_row('g', win16::system_font_ascent + 1), 0);
}

// Every character of code page 1252 is drawn, accented letters apart from
// their base letters; a control character or an undefined code shows the
// box. Each leaves the last column of its width blank, the gap before the
// next character.
TEST(LookGlyphs, TheWindowsAnsiCharactersAreThere)
{
    const std::string undefined = "\x7F\x81\x8D\x8F\x90\x9D";
    EXPECT_TRUE(has_ink(0x7F));
    for (int code = 0; code < 0x100; ++code) {
        const auto c = static_cast<unsigned char>(code);
        const bool boxed = c < 0x20 || undefined.find(static_cast<char>(c)) != std::string::npos;
        EXPECT_EQ(same_picture(c, 0x7F), boxed) << code;
        const bool blank_by_design = c == ' ' || c == 0xA0;
        EXPECT_EQ(has_ink(c), !blank_by_design) << code;
        const int width = win16::system_font_char_width(c);
        for (int row = 0; row < 16; ++row)
            EXPECT_EQ(glyph_row(c, row) & (0xFFFF >> (width - 1)), 0) << code << " row " << row;
    }
    struct Accented {
        unsigned char letter;
        unsigned char base;
    };
    const Accented letters[] = {{0xC0, 'A'}, {0xC5, 'A'}, {0xC9, 'E'}, {0xD1, 'N'}, {0xD6, 'O'},
                                {0xDC, 'U'}, {0xE0, 'a'}, {0xE9, 'e'}, {0xF6, 'o'}, {0xFF, 'y'}};
    for (const auto& [letter, base] : letters) {
        EXPECT_FALSE(same_picture(letter, base)) << int {letter};
        // The accent sits above the letter, inside the cell.
        int base_top = 0;
        while (!glyph_row(base, base_top))
            ++base_top;
        int letter_top = 0;
        while (!glyph_row(letter, letter_top))
            ++letter_top;
        EXPECT_LT(letter_top, base_top) << int {letter};
    }
}

TEST(LookText, AnAmpersandUnderlinesTheNextCharacterAndADoubledOneIsShown)
{
    struct Case {
        const char* text;
        const char* shown;
        int underlined;  // the shown character that is underlined; -1 none
    };
    const Case cases[] = {
        /* 0 */ {"&Help", "Help", 0},
        /* 1 */ {"Se&ttings...", "Settings...", 2},
        /* 2 */ {"A&&B", "A&B", -1},
        /* 3 */ {"plain", "plain", -1},
        /* 4 */ {"end&", "end&", -1},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        EXPECT_EQ(win16::shown_label(c.text), c.shown) << "row " << row;
        win16::Image image = blank(120, 16);
        Canvas canvas(image);
        EXPECT_EQ(draw_text(canvas, 0, 0, c.text, black), win16::shown_text_width(c.text)) << "row " << row;

        // The same pixels as the shown text drawn plainly, but for the
        // underline across the character's width, below the baseline.
        win16::Image plain = blank(120, 16);
        Canvas plain_canvas(plain);
        draw_plain_text(plain_canvas, 0, 0, c.shown, black);
        const std::string shown = c.shown;
        const int left = c.underlined < 0 ? 0 : win16::system_font_text_width(shown.substr(0, c.underlined));
        const int right = c.underlined < 0 ? 0 : left + win16::system_font_char_width(shown[c.underlined]);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool underline = y == win16::system_font_ascent + 1 && x >= left && x < right;
                EXPECT_EQ(image.at(x, y), underline ? black : plain.at(x, y))
                    << "row " << row << " at (" << x << ", " << y << ")";
            }
    }
}

TEST(LookText, DrawingIsClippedToTheCanvasArea)
{
    win16::Image image = blank(40, 20);
    Canvas part = Canvas(image).part({8, 2, 12, 16});
    draw_text(part, -4, 0, "WWWW", black);
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool in_part = x >= 8 && x < 20 && y >= 2 && y < 18;
            (in_part ? inside : outside) += image.at(x, y) != white;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);
}

}  // namespace
