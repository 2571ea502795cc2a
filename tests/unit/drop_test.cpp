/*
 * Checks the three uses of DragQueryFile on a drop of two files: counting them, measuring a path
 * and copying it into a buffer of limited size.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "shell/drop.h"

namespace {

TEST(Drop, DragQueryFileCountsMeasuresAndCopiesWithinTheBuffer)
{
    const HDROP drop = win16::make_drop({"C:\\PICS\\SUN.BMP", "C:\\X.BMP"});
    ASSERT_NE(drop, 0);
    EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2);
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 15);

    struct Case {
        UINT index;
        UINT size;
        UINT copied;
        const char* text;
    };
    // The size includes the terminating zero, so 8 leaves room for 7 characters in row 2. Index 2
    // is past the last file and leaves the buffer alone.
    const Case cases[] = {
        /* 0 */ {0, 80, 15, "C:\\PICS\\SUN.BMP"},
        /* 1 */ {1, 80, 8, "C:\\X.BMP"},
        /* 2 */ {0, 8, 7, "C:\\PICS"},
        /* 3 */ {0, 1, 0, ""},
        /* 4 */ {2, 80, 0, "untouched"},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        char buffer[80] = "untouched";
        EXPECT_EQ(DragQueryFile(drop, cases[row].index, buffer, cases[row].size), cases[row].copied) << "row " << row;
        EXPECT_STREQ(buffer, cases[row].text) << "row " << row;
    }
    char buffer[4] = "abc";
    // With a real buffer, size 0 copies nothing, not even a terminator.
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, 0), 0);
    EXPECT_STREQ(buffer, "abc");

    DragFinish(drop);
    EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0);
}

}  // namespace
