// Message names both ways, as wmsg and the test output use them.
#include <gtest/gtest.h>

#include "user/message_names.h"

namespace {

using win16::message_name;
using win16::message_number;

TEST(MessageNames, NamesAndNumbersMapBothWays)
{
    struct Case {
        UINT number;
        const char* name;
    };
    // From WM_USER up a number is written as an offset: WM_USER is 0x0400, so 0xFFFF gives 65535 -
    // 1024 = 64511.
    const Case cases[] = {
        /* 0 */ {WM_NULL, "WM_NULL"},
        /* 1 */ {WM_CLOSE, "WM_CLOSE"},
        /* 2 */ {WM_WININICHANGE, "WM_WININICHANGE"},
        /* 3 */ {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        /* 4 */ {WM_DROPFILES, "WM_DROPFILES"},
        /* 5 */ {WM_USER, "WM_USER"},
        /* 6 */ {WM_USER + 1, "WM_USER+1"},
        /* 7 */ {0xFFFF, "WM_USER+64511"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(message_name(cases[i].number), cases[i].name) << "case " << i;
        EXPECT_EQ(message_number(cases[i].name), cases[i].number) << "case " << i;
    }
    // Below WM_USER a number without a name comes out as four hex digits. This holds one way only,
    // since message_number refuses hex text such as "0x10".
    EXPECT_EQ(message_name(0x0234), "0x0234");
}

TEST(MessageNames, NamesReadWithoutRegardToCaseAndNothingElse)
{
    struct Case {
        const char* name;
        std::optional<UINT> number;
    };
    // Row 3 is one past the range: 1024 + 64512 = 65536 no longer fits 16 bits. Row 2 is read
    // although message_name would write plain WM_USER, so reading accepts slightly more than
    // writing produces. The offset must be plain decimal digits, and a name must match to its last
    // letter.
    const Case cases[] = {
        /* 0 */ {"wm_sysCommand", WM_SYSCOMMAND},
        /* 1 */ {"wm_user+7", WM_USER + 7},
        /* 2 */ {"WM_USER+0", WM_USER},
        /* 3 */ {"WM_USER+64512", std::nullopt},
        /* 4 */ {"WM_USER+", std::nullopt},
        /* 5 */ {"WM_USER+-1", std::nullopt},
        /* 6 */ {"WM_USER+0x10", std::nullopt},
        /* 7 */ {"WM_CLOSEX", std::nullopt},
        /* 8 */ {"WM_CLOS", std::nullopt},
        /* 9 */ {"0x10", std::nullopt},
        /* 10 */ {"", std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(message_number(cases[i].name), cases[i].number) << "case " << i << ": " << cases[i].name;
}

}  // namespace
