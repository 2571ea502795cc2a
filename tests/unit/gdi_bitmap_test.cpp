// Bitmaps as GDI objects: the logo from the resources, the BITMAP record,
// and which deletions the GDI allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "gdi/device_context.h"
#include "gdi/gdi_objects.h"
#include "kernel/resources.h"
#include "tapestro_resources.h"

namespace {

constexpr HINSTANCE kInstance = 0x1000;

class GdiBitmapTest : public ::testing::Test {
protected:
    GdiBitmapTest() { win16::install_resources(tapestro_resources()); }
};

TEST_F(GdiBitmapTest, LogoLoadsAs200By150In4BitsWithTheStandardPalette)
{
    const HBITMAP logo = LoadBitmap(kInstance, "Quillmark");
    ASSERT_NE(logo, 0);

    // GetObject writes the 14-byte record and nothing past it.
    std::array<unsigned char, sizeof(BITMAP) + 2> buffer;
    buffer.fill(0xAA);
    EXPECT_EQ(GetObject(logo, static_cast<int>(buffer.size()), buffer.data()), 14);
    EXPECT_EQ(buffer[14], 0xAA);
    EXPECT_EQ(buffer[15], 0xAA);
    BITMAP bm;
    std::memcpy(&bm, buffer.data(), sizeof bm);
    EXPECT_EQ(bm.bmType, 0);
    EXPECT_EQ(bm.bmWidth, 200);
    EXPECT_EQ(bm.bmHeight, 150);
    EXPECT_EQ(bm.bmWidthBytes, 100);  // 200 pixels of 4 bits, a whole number of words
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, 4);
    const DWORD bits = bm.bmBits;  // a packed field: copied, never bound to a reference
    EXPECT_EQ(bits, 0u);

    // Every pixel is one of the sixteen standard colours, and the picture
    // uses more than a few of them.
    constexpr std::array<std::uint32_t, 16> standard = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    const win16::gdi::Bitmap* bitmap = win16::gdi::find_bitmap(logo);
    ASSERT_NE(bitmap, nullptr);
    std::array<bool, 16> used {};
    for (std::uint32_t pixel : bitmap->image.pixels) {
        const auto* found = std::find(standard.begin(), standard.end(), pixel);
        ASSERT_NE(found, standard.end()) << std::hex << pixel;
        used[static_cast<std::size_t>(found - standard.begin())] = true;
    }
    EXPECT_GE(std::count(used.begin(), used.end(), true), 5);
    EXPECT_TRUE(DeleteObject(logo));
}

TEST_F(GdiBitmapTest, GetObjectSizesAndRefusals)
{
    const HBITMAP logo = LoadBitmap(kInstance, "Quillmark");
    EXPECT_EQ(GetObject(logo, 0, nullptr), 14);  // the size it needs
    std::int16_t first[2] = {0, 0};
    EXPECT_EQ(GetObject(logo, 4, first), 4);  // as much as fits
    EXPECT_EQ(first[1], 200);
    BITMAP bm;
    EXPECT_EQ(GetObject(GetStockObject(WHITE_BRUSH), sizeof bm, &bm), 0);
    EXPECT_EQ(GetObject(0, sizeof bm, &bm), 0);
    DeleteObject(logo);
    EXPECT_EQ(GetObject(logo, sizeof bm, &bm), 0);  // gone

    EXPECT_EQ(LoadBitmap(kInstance, "Missing"), 0);
    EXPECT_EQ(LoadBitmap(kInstance, "ProgIcon"), 0);  // an icon, not a bitmap
    EXPECT_EQ(LoadBitmap(0, "Quillmark"), 0);         // not a system bitmap
}

TEST_F(GdiBitmapTest, SelectedBitmapIsNotDeletedUntilItsContextIs)
{
    const HBITMAP logo = LoadBitmap(kInstance, "Quillmark");
    const HDC memory = CreateCompatibleDC(0);
    ASSERT_NE(memory, 0);
    const HGDIOBJ previous = SelectObject(memory, logo);
    EXPECT_NE(previous, 0);
    EXPECT_NE(previous, logo);

    // One context at a time holds a bitmap.
    const HDC other = CreateCompatibleDC(memory);
    EXPECT_EQ(SelectObject(other, logo), 0);
    EXPECT_FALSE(DeleteObject(logo));
    BITMAP bm;
    EXPECT_EQ(GetObject(logo, sizeof bm, &bm), 14);

    // Deleting the context with the bitmap still in it frees the bitmap.
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_NE(SelectObject(other, logo), 0);
    EXPECT_EQ(SelectObject(other, previous), logo);  // selecting back frees it too
    EXPECT_TRUE(DeleteObject(logo));
    EXPECT_FALSE(DeleteObject(logo));
    EXPECT_TRUE(DeleteDC(other));
}

TEST_F(GdiBitmapTest, StockBrushesStay)
{
    const HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    ASSERT_NE(white, 0);
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    EXPECT_NE(GetStockObject(BLACK_BRUSH), white);
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
    EXPECT_EQ(GetStockObject(99), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
    // Only bitmaps go into a context here.
    const HDC memory = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(memory, white), 0);
    DeleteDC(memory);
}

}  // namespace
