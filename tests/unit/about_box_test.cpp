// The About box: its logo drawn one pixel inside the frame on every paint,
// and freed when the box closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "gdi/surface.h"
#include "kernel/resources.h"
#include "program_fixture.h"
#include "tapestro/dialogs.h"
#include "tapestro/resource_ids.h"
#include "tapestro_resources.h"
#include "user/input.h"

namespace {

using testing_support::ProgramTest;
namespace input = win16::input;

// The logo as the reader decodes it from the resources.
win16::Image logo()
{
    const win16::Resource* resource = win16::find_resource(win16::ResourceType::bitmap, "Quillmark");
    return resource ? win16::read_bmp(resource->bytes).value_or(win16::Image {}) : win16::Image {};
}

// Whether the frame's surface holds the logo with its top-left corner at (1, 1).
::testing::AssertionResult logo_inside(HWND frame, const win16::Image& picture)
{
    const win16::Image* surface = win16::window_surface(frame);
    if (!surface || surface->width < picture.width + 1 || surface->height < picture.height + 1)
        return ::testing::AssertionFailure() << "the frame is too small for the logo";
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (surface->at(x + 1, y + 1) != picture.at(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
    return ::testing::AssertionSuccess();
}

class AboutBoxTest : public ProgramTest {
protected:
    void open_about(std::initializer_list<std::function<void(HWND)>> steps)
    {
        create_main_window();
        for (const auto& step : steps)
            front_end.script_event(1, [step] {
                const HWND hDlg = GetParent(hLogoFrame);
                ASSERT_NE(hDlg, 0) << "the About box is not up";
                step(hDlg);
            });
        SendMessage(main_window, WM_SYSCOMMAND, IDM_ABOUT, 0);
    }
};

TEST_F(AboutBoxTest, TheLogoLandsOnePixelInsideTheFrameOnEveryPaintAndEscapeFreesIt)
{
    const win16::Image picture = logo();
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 150);
    HBITMAP loaded = 0;
    open_about({
        [&](HWND hDlg) {
            loaded = hLogoBitmap;
            EXPECT_NE(loaded, 0);
            SendMessage(hDlg, WM_PAINT, 0, 0);
            EXPECT_TRUE(logo_inside(hLogoFrame, picture));
            // Something paints over the frame; the next paint draws the logo again.
            win16::Image* surface = win16::window_surface(hLogoFrame);
            std::fill(surface->pixels.begin(), surface->pixels.end(), 0x00FF00FFu);
            SendMessage(hDlg, WM_PAINT, 0, 0);
            EXPECT_TRUE(logo_inside(hLogoFrame, picture));
            input::press_key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(hLogoBitmap, 0);
    BITMAP info {};
    EXPECT_EQ(GetObject(loaded, sizeof info, &info), 0);  // the bitmap is gone
    EXPECT_TRUE(IsWindowEnabled(main_window));
}

TEST_F(AboutBoxTest, OkClosesItLikeEscape)
{
    open_about({
        [](HWND hDlg) {
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDOK));
            input::press_key(VK_RETURN);
        },
    });
    EXPECT_EQ(hLogoBitmap, 0);
    EXPECT_FALSE(IsWindow(hLogoFrame));
}

TEST_F(AboutBoxTest, WithoutItsLogoTheBoxShowsAnEmptyFrame)
{
    // The program's resources less the logo.
    static std::vector<win16::Resource> without_logo;
    without_logo.clear();
    for (const win16::Resource& resource : tapestro_resources())
        if (resource.type != win16::ResourceType::bitmap)
            without_logo.push_back(resource);
    win16::install_resources(without_logo);
    open_about({
        [](HWND hDlg) {
            EXPECT_EQ(hLogoBitmap, 0);
            const win16::Image before = *win16::window_surface(hLogoFrame);
            SendMessage(hDlg, WM_PAINT, 0, 0);
            EXPECT_EQ(win16::window_surface(hLogoFrame)->pixels, before.pixels);
            input::press_key(VK_ESCAPE);
        },
    });
    EXPECT_FALSE(IsWindow(hLogoFrame));
}

}  // namespace
