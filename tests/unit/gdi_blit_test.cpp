// Device contexts on window surfaces and memory bitmaps, and BitBlt between
// them: offsets, clipping to both surfaces, and the mapping modes.
#include <gtest/gtest.h>

#include <cstdint>

#include "bitmap/draw_bitmap.h"
#include "gdi/gdi_objects.h"
#include "gdi/surface.h"
#include "kernel/resources.h"
#include "tapestro_resources.h"
#include "temp_home.h"
#include "user/window_table.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// A pixel value that names its place, so a copy shows where it came from.
std::uint32_t marker(int x, int y) { return 0x010000u * static_cast<std::uint32_t>(x + 1) + static_cast<std::uint32_t>(y + 1); }

class GdiBlitTest : public ::testing::Test {
protected:
    GdiBlitTest()
    {
        win16::install_resources(tapestro_resources());
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "Surface";
        RegisterClass(&wc);
    }
    ~GdiBlitTest() override
    {
        for (HWND hwnd : m_windows)
            DestroyWindow(hwnd);
        UnregisterClass("Surface", 0);
    }

    // A child window of the given size, standing for a control.
    HWND window(int width, int height)
    {
        if (!m_parent) {
            m_parent = CreateWindow("Surface", "", WS_POPUP, 0, 0, 300, 200, 0, 0, 0, nullptr);
            m_windows.push_back(m_parent);
        }
        const HWND hwnd = CreateWindow("Surface", "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, m_parent, 0, 0, nullptr);
        win16::Window* w = win16::find_window(hwnd);
        w->width = width;
        w->height = height;
        return hwnd;
    }

    // Fills a window's surface with markers of each pixel's place.
    static void mark(HWND hwnd)
    {
        win16::Image& surface = *win16::window_surface(hwnd);
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                surface.pixels[static_cast<std::size_t>(y) * surface.width + x] = marker(x, y);
    }

    testing_support::TempHome home;  // top-level windows listen in the runtime directory
    HWND m_parent = 0;
    std::vector<HWND> m_windows;
};

struct BlitCase {
    int x, y, width, height, x_source, y_source;
    // The destination rectangle that receives source pixels, after clipping.
    int left, top, right, bottom;
};

TEST_F(GdiBlitTest, CopiesAtAnOffsetClippedToBothSurfaces)
{
    // The source is 8 x 6, the destination 10 x 10.
    const BlitCase cases[] = {
        /* 0 */ {2, 3, 4, 2, 1, 1, 2, 3, 6, 5},
        /* 1 */ {0, 0, 8, 6, 0, 0, 0, 0, 8, 6},
        /* 2 */ {7, 7, 8, 6, 0, 0, 7, 7, 10, 10},     // past the destination's corner
        /* 3 */ {0, 0, 10, 10, 4, 3, 0, 0, 4, 3},     // past the source's corner
        /* 4 */ {-2, -1, 5, 5, 0, 0, 0, 0, 3, 4},     // before the destination's origin
        /* 5 */ {3, 3, 4, 4, -2, -3, 5, 6, 7, 7},     // before the source's origin
        /* 6 */ {20, 20, 4, 4, 0, 0, 0, 0, 0, 0},     // nowhere on the destination
        /* 7 */ {1, 1, 0, 5, 0, 0, 0, 0, 0, 0},       // nothing wide
    };
    const HWND source_window = window(8, 6);
    const HWND target_window = window(10, 10);
    mark(source_window);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const BlitCase& c = cases[i];
        win16::Image& target = *win16::window_surface(target_window);
        std::fill(target.pixels.begin(), target.pixels.end(), kWhite);
        const HDC from = GetDC(source_window);
        const HDC to = GetDC(target_window);
        EXPECT_TRUE(BitBlt(to, c.x, c.y, c.width, c.height, from, c.x_source, c.y_source, SRCCOPY)) << "case " << i;
        ReleaseDC(source_window, from);
        ReleaseDC(target_window, to);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool copied = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                const std::uint32_t expected = copied ? marker(x - c.x + c.x_source, y - c.y + c.y_source) : kWhite;
                ASSERT_EQ(target.at(x, y), expected) << "case " << i << " at " << x << "," << y;
            }
    }
}

TEST_F(GdiBlitTest, OverlappingCopyWithinOneSurfaceReadsTheOldPixels)
{
    const HWND hwnd = window(6, 1);
    mark(hwnd);
    const HDC hdc = GetDC(hwnd);
    EXPECT_TRUE(BitBlt(hdc, 1, 0, 5, 1, hdc, 0, 0, SRCCOPY));
    ReleaseDC(hwnd, hdc);
    const win16::Image& surface = *win16::window_surface(hwnd);
    EXPECT_EQ(surface.at(0, 0), marker(0, 0));
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(surface.at(x, 0), marker(x - 1, 0)) << x;
}

TEST_F(GdiBlitTest, RefusesWhatItCannotDo)
{
    const HWND hwnd = window(4, 4);
    const HDC hdc = GetDC(hwnd);
    EXPECT_FALSE(BitBlt(hdc, 0, 0, 4, 4, hdc, 0, 0, 0x00EE0086L));  // SRCPAINT is not done
    EXPECT_FALSE(BitBlt(hdc, 0, 0, 4, 4, 0, 0, 0, SRCCOPY));
    EXPECT_EQ(ReleaseDC(window(2, 2), hdc), 0);  // another window's context
    EXPECT_EQ(ReleaseDC(hwnd, hdc), 1);
    EXPECT_EQ(ReleaseDC(hwnd, hdc), 0);
    EXPECT_FALSE(BitBlt(hdc, 0, 0, 4, 4, hdc, 0, 0, SRCCOPY));  // released
    EXPECT_EQ(GetDC(0x7777), 0);
    EXPECT_EQ(CreateCompatibleDC(0x7777), 0);
}

TEST_F(GdiBlitTest, ContextOfADestroyedWindowDrawsNothing)
{
    const HWND hwnd = window(4, 4);
    const HDC hdc = GetDC(hwnd);
    const HDC memory = CreateCompatibleDC(hdc);
    DestroyWindow(hwnd);
    EXPECT_EQ(win16::window_surface(hwnd), nullptr);
    EXPECT_FALSE(BitBlt(hdc, 0, 0, 1, 1, memory, 0, 0, SRCCOPY));
    DeleteDC(memory);
}

// DrawBitmap, as the About box calls it on the logo's frame: the whole logo
// lands one pixel in, whatever the frame context's mapping mode.
TEST_F(GdiBlitTest, LogoIsDrawnWholeInEveryMappingMode)
{
    const HBITMAP logo = LoadBitmap(0x1000, "Quillmark");
    const win16::Image& picture = win16::gdi::find_bitmap(logo)->image;
    const HWND frame = window(204, 154);
    for (int mode : {MM_TEXT, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS}) {
        win16::Image& surface = *win16::window_surface(frame);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kWhite ^ 1);
        const HDC hdc = GetDC(frame);
        SetMapMode(hdc, mode);
        POINT origin {1, 1};
        DPtoLP(hdc, &origin, 1);
        DrawBitmap(hdc, logo, static_cast<short>(origin.x), static_cast<short>(origin.y));
        ReleaseDC(frame, hdc);
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x) {
                const bool inside = x >= 1 && x < 201 && y >= 1 && y < 151;
                ASSERT_EQ(surface.at(x, y), inside ? picture.at(x - 1, y - 1) : (kWhite ^ 1))
                    << "mode " << mode << " at " << x << "," << y;
            }
    }
    DeleteObject(logo);
}

}  // namespace
