// What crosses from another process: private messages only without lParam,
// system messages only from the allow-list, with their pointers cleared.
#include <gtest/gtest.h>

#include <optional>

#include "ipc/ipc_rules.h"

namespace {

TEST(IpcRules, PointersNeverCross)
{
    struct Case {
        UINT message;
        std::int64_t lParam;
        std::optional<LPARAM> delivered;
    };
    const Case cases[] = {
        /* 0 */ {WM_USER, 0, 0},
        /* 1 */ {WM_USER + 7, 1, std::nullopt},
        /* 2 */ {0xFFFF, 0, 0},
        /* 3 */ {0xFFFF, -1, std::nullopt},
        /* 4 */ {WM_USER + 1, std::int64_t {1} << 40, std::nullopt},
        /* 5 */ {WM_NULL, 5, 0},
        /* 6 */ {WM_CLOSE, 5, 0},
        /* 7 */ {WM_QUERYOPEN, 0, 0},
        /* 8 */ {WM_SYSCOMMAND, 0x00200010, 0x00200010},  // a screen position
        /* 9 */ {WM_WININICHANGE, 0x1234, 0},              // a section name
        /* 10 */ {WM_DESTROY, 0, std::nullopt},
        /* 11 */ {WM_QUIT, 0, std::nullopt},
        /* 12 */ {WM_SETTEXT, 0x1234, std::nullopt},
        /* 13 */ {WM_COMMAND, 0, std::nullopt},
        /* 14 */ {WM_TIMER, 0, std::nullopt},
        /* 15 */ {WM_DROPFILES, 0, std::nullopt},
        /* 16 */ {WM_USER - 1, 0, std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(win16::ipc::admitted_lparam(cases[i].message, cases[i].lParam), cases[i].delivered) << "case " << i;
}

}  // namespace
