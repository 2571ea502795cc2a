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

// The cell's rows as text, '#' for a set pixel.
std::string cell_picture(const win16::Image& image, int left)
{
    std::string picture;
    for (int y = 0; y < 16; ++y) {
        for (int x = left; x < left + 8; ++x)
            picture += image.at(x, y) == black ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

TEST(LookGlyphs, CharactersAreTheFontsStrokesMadeBoldWithinTheirCell)
{
    // '|' of the font is a single column; bold doubles it to the right.
    EXPECT_EQ(plain_glyphs['|' - first_glyph][5], 0x10);
    EXPECT_EQ(glyph_row('|', 5), 0x18);
    // A stroke in the cell's last column stays in the cell.
    EXPECT_EQ(glyph_row('/', 1), 0x03);
    EXPECT_EQ(glyph_row(' ', 8), 0x00);
    // Control characters are blank; Latin-1 letters are there.
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(glyph_row('\t', row), 0) << row;
    int ink = 0;
    for (int row = 0; row < 16; ++row)
        ink += glyph_row(0xE9, row) != 0;  // e acute
    EXPECT_GT(ink, 8);

    win16::Image image = blank(8, 16);
    Canvas canvas(image);
    draw_text(canvas, 0, 0, "A", black);
    EXPECT_EQ(cell_picture(image, 0),
              "........\n"
              "...##...\n"
              "..####..\n"
              "..####..\n"
              "..####..\n"
              ".##..##.\n"
              ".##..##.\n"
              ".##..##.\n"
              ".##..##.\n"
              ".######.\n"
              "##....##\n"
              "##....##\n"
              "##....##\n"
              "###..###\n"
              "........\n"
              "........\n");
}

TEST(LookText, AnAmpersandUnderlinesTheNextCharacterAndADoubledOneIsShown)
{
    struct Case {
        const char* text;
        const char* shown;
        int underlined;  // the cell whose underline row is drawn; -1 none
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
        EXPECT_EQ(draw_text(canvas, 0, 0, c.text, black), shown_text_width(c.text)) << "row " << row;

        // The same cells as the shown text drawn plainly, but for the underline.
        win16::Image plain = blank(120, 16);
        Canvas plain_canvas(plain);
        draw_plain_text(plain_canvas, 0, 0, c.shown, black);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool underline = y == 14 && c.underlined >= 0 && x / 8 == c.underlined;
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
