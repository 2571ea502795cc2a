// Mapping modes of a context and DPtoLP.
#include <gtest/gtest.h>

#include "win16.h"

namespace {

// Converts device points to logical points under different mapping modes and follows the mode
// value of a context through its life. Both tests use memory contexts, so no window is needed. One
// runs a table through SetMapMode and then DPtoLP on a single context; the other checks that a
// mode stays with its own context, and what is refused.
struct MappingCase {
    int mode;
    POINT device;
    POINT logical;
};

// In case 3 a unit is 0.1 mm, 254 to the inch: 200 * 254 / 96 = 529.17 gives 529, and 150 * 254 /
// 96 = 396.88 gives -397 once y is turned up.
TEST(GdiMapping, DeviceToLogicalByTheContextsMode)
{
    // 96 pixels to the inch; y points up in every mode but MM_TEXT.
    const MappingCase cases[] = {
        /* 0 */ {MM_TEXT, {200, 150}, {200, 150}},
        /* 1 */ {MM_TEXT, {-3, 7}, {-3, 7}},
        /* 2 */ {MM_LOMETRIC, {96, 96}, {254, -254}},
        /* 3 */ {MM_LOMETRIC, {200, 150}, {529, -397}},
        /* 4 */ {MM_HIMETRIC, {1, 1}, {26, -26}},
        /* 5 */ {MM_LOENGLISH, {96, -48}, {100, 50}},
        /* 6 */ {MM_HIENGLISH, {3, 0}, {31, 0}},
        /* 7 */ {MM_TWIPS, {2, 1}, {30, -15}},
        /* 8 */ {MM_LOMETRIC, {0, 0}, {0, 0}},
        /* 9 */ {MM_LOMETRIC, {-1, 1}, {-3, -3}},  // rounds half away from zero
    };
    const HDC hdc = CreateCompatibleDC(0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SetMapMode(hdc, cases[i].mode);
        // The second point is the origin, which has to stay at 0,0 in every mode listed.
        POINT points[2] = {cases[i].device, {0, 0}};
        EXPECT_TRUE(DPtoLP(hdc, points, 2));
        EXPECT_EQ(points[0].x, cases[i].logical.x) << "case " << i;
        EXPECT_EQ(points[0].y, cases[i].logical.y) << "case " << i;
        EXPECT_EQ(points[1].x, 0) << "case " << i;
        EXPECT_EQ(points[1].y, 0) << "case " << i;
    }
    DeleteDC(hdc);
}

TEST(GdiMapping, ModesAreSetPerContext)
{
    const HDC first = CreateCompatibleDC(0);
    const HDC second = CreateCompatibleDC(first);
    EXPECT_EQ(GetMapMode(first), MM_TEXT);
    EXPECT_EQ(SetMapMode(first, MM_TWIPS), MM_TEXT);
    EXPECT_EQ(SetMapMode(first, MM_LOMETRIC), MM_TWIPS);
    EXPECT_EQ(GetMapMode(second), MM_TEXT);  // a new context starts in MM_TEXT
    EXPECT_EQ(SetMapMode(first, 0), 0);
    EXPECT_EQ(SetMapMode(first, 7), 0);      // MM_ISOTROPIC and beyond are not kept
    // The two refused calls returned 0 and left the last accepted mode in place.
    EXPECT_EQ(GetMapMode(first), MM_LOMETRIC);

    POINT point {1, 1};
    EXPECT_FALSE(DPtoLP(first, nullptr, 1));
    EXPECT_FALSE(DPtoLP(first, &point, -1));
    // A count of 0 is valid and converts nothing; only a negative count is refused.
    EXPECT_TRUE(DPtoLP(first, &point, 0));
    DeleteDC(first);
    DeleteDC(second);
    EXPECT_EQ(GetMapMode(first), 0);
    EXPECT_FALSE(DPtoLP(first, &point, 1));
}

}  // namespace
