// Breaking text into lines of the system font, as message boxes and static
// controls show it.
#include <gtest/gtest.h>

#include "gdi/system_font.h"

namespace {

struct WrapCase {
    const char* text;
    int columns;  // the line's width in characters
    std::vector<std::string> lines;
};

TEST(SystemFont, WrapsAtNewlinesAndBetweenWords)
{
    const WrapCase cases[] = {
        /* 0 */ {"", 10, {""}},
        /* 1 */ {"short", 10, {"short"}},
        /* 2 */ {"one two three", 7, {"one two", "three"}},
        /* 3 */ {"one two three", 6, {"one", "two", "three"}},
        /* 4 */ {"a\nb", 10, {"a", "b"}},
        /* 5 */ {"a\r\nb\n", 10, {"a", "b", ""}},
        /* 6 */ {"averyveryverylongword end", 5, {"averyveryverylongword", "end"}},
        /* 7 */ {"two  blanks", 11, {"two  blanks"}},
        /* 8 */ {"two  blanks", 10, {"two", "blanks"}},
        /* 9 */ {"Drive C:\\PICS has NO bitmaps!", 16, {"Drive C:\\PICS", "has NO bitmaps!"}},
        /* 10 */ {"trailing   ", 4, {"trailing"}},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const WrapCase& c = cases[row];
        EXPECT_EQ(win16::system_font_wrap(c.text, c.columns * win16::system_font_width), c.lines) << "row " << row;
    }
}

}  // namespace
