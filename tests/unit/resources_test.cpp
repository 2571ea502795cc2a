// The program's resources: found by name and number, and the pictures as
// the front ends and the About box load them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "kernel/resources.h"
#include "tapestro_resources.h"
#include "user/icon.h"

namespace {

using win16::find_resource;
using win16::Resource;
using win16::ResourceType;

constexpr std::array<std::uint8_t, 3> kBytes {1, 2, 3};
// The two "Logo" entries differ only in their type, so a lookup that ignored the type would return
// the bitmap when asked for the icon.
const Resource kTable[] = {
    {ResourceType::dialog, nullptr, 101, kBytes},
    {ResourceType::dialog, nullptr, 102, kBytes},
    {ResourceType::bitmap, "Logo", 0, kBytes},
    {ResourceType::icon, "Logo", 0, kBytes},
};

class ResourceTest : public ::testing::Test {
protected:
    // The installed table is shared by the whole process, so the destructor puts the program's own
    // resources back for whatever test runs next.
    ResourceTest() { win16::install_resources(kTable); }
    ~ResourceTest() override { win16::install_resources(tapestro_resources()); }
};

struct LookupCase {
    ResourceType type;
    LPCSTR name;
    int expected;  // index into kTable; -1 for none
};

TEST_F(ResourceTest, FoundByNameOrNumberOfTheirOwnType)
{
    // "#102" is read as the number 102, while "#" and "#10x" are not numbers and find nothing.
    // Names match whole and without regard to case: "logo" finds "Logo", "Log" does not.
    const LookupCase cases[] = {
        /* 0 */ {ResourceType::dialog, MAKEINTRESOURCE(101), 0},
        /* 1 */ {ResourceType::dialog, MAKEINTRESOURCE(102), 1},
        /* 2 */ {ResourceType::dialog, "#102", 1},
        /* 3 */ {ResourceType::dialog, MAKEINTRESOURCE(103), -1},
        /* 4 */ {ResourceType::bitmap, "Logo", 2},
        /* 5 */ {ResourceType::bitmap, "LOGO", 2},
        /* 6 */ {ResourceType::icon, "logo", 3},
        /* 7 */ {ResourceType::icon, "Log", -1},
        /* 8 */ {ResourceType::bitmap, MAKEINTRESOURCE(101), -1},
        /* 9 */ {ResourceType::dialog, "Logo", -1},
        /* 10 */ {ResourceType::dialog, "#", -1},
        /* 11 */ {ResourceType::dialog, "#10x", -1},
        /* 12 */ {ResourceType::dialog, nullptr, -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Resource* found = find_resource(cases[i].type, cases[i].name);
        // The addresses are compared, so the result must be the very entry in kTable. An expected
        // -1 never reaches the index.
        EXPECT_EQ(found, cases[i].expected < 0 ? nullptr : &kTable[cases[i].expected]) << "case " << i;
    }
}

TEST(ProgramResources, HoldTheTemplatesTheIconAndTheLogo)
{
    win16::install_resources(tapestro_resources());
    EXPECT_NE(find_resource(ResourceType::dialog, MAKEINTRESOURCE(101)), nullptr);
    EXPECT_NE(find_resource(ResourceType::dialog, MAKEINTRESOURCE(102)), nullptr);
    EXPECT_NE(find_resource(ResourceType::icon, "ProgIcon"), nullptr);
    EXPECT_NE(find_resource(ResourceType::bitmap, "Quillmark"), nullptr);
}

TEST(ProgramResources, IconLoadsOnceAsA32By32Picture)
{
    win16::install_resources(tapestro_resources());
    const HICON icon = LoadIcon(0x1000, "ProgIcon");
    ASSERT_NE(icon, 0);
    // The same handle for another spelling shows that the second call found the icon already
    // loaded.
    EXPECT_EQ(LoadIcon(0x1000, "progicon"), icon);
    const win16::Image* image = win16::icon_image(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);

    EXPECT_EQ(LoadIcon(0x1000, "Missing"), 0);
    EXPECT_EQ(LoadIcon(0, "ProgIcon"), 0);  // instance 0 is the system's
    const HICON predefined = LoadIcon(0, IDI_APPLICATION);
    EXPECT_NE(predefined, 0);
    // A predefined icon has a valid handle but no picture, so a caller of icon_image must be ready
    // for null.
    EXPECT_EQ(win16::icon_image(predefined), nullptr);
}

TEST(ProgramResources, OnlyTheArrowCursorIsThere)
{
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_NE(arrow, 0);
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
    // The instance is part of the request: the arrow belongs to instance 0 and is not found under
    // a program's own.
    EXPECT_EQ(LoadCursor(0x1000, IDC_ARROW), 0);
    EXPECT_EQ(LoadCursor(0, "Hand"), 0);
}

}  // namespace
