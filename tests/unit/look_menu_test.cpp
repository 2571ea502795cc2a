// Popup menus and the desktop icon in the Windows 3.1 look.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/system_font.h"
#include "look/desktop_icon.h"
#include "look/icons.h"
#include "look/menu.h"
#include "look/text.h"
#include "look_shots.h"
#include "temp_home.h"
#include "user/controls/controls.h"
#include "user/icon.h"
#include "user/menu.h"

namespace {

using testing_support::save_shot;
using win16::MenuItem;
namespace look = win16::look;

// The iconic main window's system menu as the program sets it up.
std::vector<MenuItem> system_menu()
{
    // The tests below address these entries by position: 0, 2 and 3 are greyed, 5, 7 and 9 are
    // separators, 6 is Close and 11 the last item. Inserting an entry shifts those numbers. The
    // tab divides a label from its accelerator.
    return {
        {MF_STRING | MF_GRAYED, SC_RESTORE, "&Restore"},
        {MF_STRING, SC_MOVE, "&Move"},
        {MF_STRING | MF_GRAYED, SC_SIZE, "&Size"},
        {MF_STRING | MF_GRAYED, SC_MINIMIZE, "Mi&nimize"},
        {MF_STRING, SC_MAXIMIZE, "Ma&ximize"},
        {MF_SEPARATOR, 0, ""},
        {MF_STRING, SC_CLOSE, "&Close\tAlt+F4"},
        {MF_SEPARATOR, 0, ""},
        {MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc"},
        {MF_SEPARATOR, 0, ""},
        {MF_STRING, 0x100, "&Randomize"},
        {MF_STRING | MF_CHECKED, 0x101, "Se&ttings..."},
    };
}

// How many pixels of the colour the item's rectangle holds.
int count_in(const win16::Image& image, const look::Rect& r, std::uint32_t colour)
{
    // The right and bottom edges are not included, so neighbouring rectangles share no pixel.
    int count = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x)
            count += image.at(x, y) == colour;
    return count;
}

TEST(LookMenu, ItemsStackInsideTheBorderWithThinSeparatorsAndAHitTestToMatch)
{
    const std::vector<MenuItem> items = system_menu();
    const win16::MenuLayout layout = win16::layout_menu(items);
    // Separators have a rectangle too, so an index means the same entry in the items and in the
    // layout.
    ASSERT_EQ(layout.items.size(), items.size());
    // Holds where the next item has to start. It begins below the one pixel border and moves to
    // the bottom of each item, so a gap or an overlap fails at the item where it occurs.
    int y = 1;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const look::Rect r = look::row_rect(layout.items[index]);
        EXPECT_EQ(r.y, y) << index;
        EXPECT_EQ(r.x, 1);
        EXPECT_EQ(r.right(), layout.width - 1);
        // One comparison covers both directions: a separator must be lower than 16 pixels and
        // another item must not be. The equality works because the separators carry no other flag.
        EXPECT_EQ(r.height < 16, items[index].flags == MF_SEPARATOR) << index;
        y = r.bottom();
    }
    EXPECT_EQ(layout.height, y + 1);
    // Wide enough for the longest label, a gap and the longest accelerator.
    EXPECT_GE(layout.width, win16::shown_text_width("S&witch To...") + win16::shown_text_width("Ctrl+Esc") + 16);

    // The middle of an item, well clear of its edges, so these checks concern which item is hit
    // and not the exact limits.
    const auto centre = [&](int index) {
        const look::Rect r = look::row_rect(layout.items[static_cast<std::size_t>(index)]);
        return POINT {r.x + r.width / 2, r.y + r.height / 2};
    };
    EXPECT_EQ(win16::menu_item_at(layout, centre(0)), 0);
    EXPECT_EQ(win16::menu_item_at(layout, centre(6)), 6);
    EXPECT_EQ(win16::menu_item_at(layout, centre(5)), -1);  // a separator
    EXPECT_EQ(win16::menu_item_at(layout, POINT {0, 1}), -1);  // the border
    // The height is one past the last row, so this point is already outside the menu.
    EXPECT_EQ(win16::menu_item_at(layout, POINT {layout.width / 2, layout.height}), -1);
    EXPECT_EQ(win16::menu_item_at(layout, POINT {-5, centre(1).y}), -1);
    const look::Rect last = look::row_rect(layout.items.back());
    // The last pixel row inside the last item still counts as that item; the row below it is the
    // border.
    EXPECT_EQ(win16::menu_item_at(layout, POINT {last.x, last.bottom() - 1}), 11);
}

TEST(LookMenu, TheHighlightedItemIsWhiteOnNavyAndGreyedItemsAreGrey)
{
    const std::vector<MenuItem> items = system_menu();
    const win16::MenuLayout layout = win16::layout_menu(items);
    // The last argument is the index of the highlighted item, here Close, which has both a label
    // and an accelerator.
    const win16::Image image = look::paint_menu(items, layout, 6);
    save_shot(image, "system_menu");
    ASSERT_EQ(image.width, layout.width);
    ASSERT_EQ(image.height, layout.height);
    EXPECT_EQ(image.at(0, 0), look::black);
    EXPECT_EQ(image.at(image.width - 1, image.height - 1), look::black);

    const look::Rect close = look::row_rect(layout.items[6]);
    // The item's corner is free of text, so it shows the background.
    EXPECT_EQ(image.at(close.x, close.y), look::highlight);
    EXPECT_GT(count_in(image, close, look::white), 40);  // label and accelerator
    // No black may remain, which proves that label and accelerator both changed colour and no
    // strokes were left in the normal one.
    EXPECT_EQ(count_in(image, close, look::black), 0);
    // The accelerator sits at the right: white strokes in the item's right half.
    EXPECT_GT(count_in(image, {close.x + close.width / 2, close.y, close.width / 2, close.height}, look::white), 20);

    for (int index : {0, 2, 3}) {
        const look::Rect r = look::row_rect(layout.items[static_cast<std::size_t>(index)]);
        // Both halves are needed: enough grey shows that the label was drawn, and the absence of
        // black shows that no part of it looks enabled.
        EXPECT_GT(count_in(image, r, look::grey_text), 20) << index;
        EXPECT_EQ(count_in(image, r, look::black), 0) << index;
    }
    const look::Rect move = look::row_rect(layout.items[1]);
    // An ordinary item as the counterpart: white background, black text and no grey.
    EXPECT_EQ(image.at(move.x, move.y), look::white);
    EXPECT_GT(count_in(image, move, look::black), 20);
    EXPECT_EQ(count_in(image, move, look::grey_text), 0);
    // A separator is a line across, in black.
    const look::Rect separator = look::row_rect(layout.items[5]);
    // The line may fall short of the item's width by two pixels in all.
    EXPECT_GE(count_in(image, separator, look::black), separator.width - 2);

    // With nothing highlighted nothing is navy.
    EXPECT_EQ(count_in(look::paint_menu(items, layout, -1), {0, 0, image.width, image.height}, look::highlight), 0);
}

class LookDesktopIconTest : public ::testing::Test {
protected:
    // The window class brings the icon, a predefined one, so the windows made from it need no
    // resources of their own.
    LookDesktopIconTest()
    {
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.hIcon = LoadIcon(0, IDI_APPLICATION);
        wc.lpszClassName = "LookIcon";
        RegisterClass(&wc);
    }
    // Destroys the window the test made last, and then the class, which cannot be unregistered
    // while a window uses it.
    ~LookDesktopIconTest() override
    {
        DestroyWindow(window);
        UnregisterClass("LookIcon", 0);
    }

    testing_support::TempHome home;
    HWND window = 0;
};

TEST_F(LookDesktopIconTest, IconCentredAtTheTopTitleUnderItSelectedWhiteOnNavy)
{
    // Differs from the black, white and highlight colours checked below, so a pixel still in this
    // colour was left unpainted.
    constexpr std::uint32_t desktop = 0x008080;
    // WS_MINIMIZE makes the window start as an icon, without a separate step to minimize it.
    window = CreateWindow("LookIcon", "Tapestro", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, 0, 100, 100, 0, 0, 0x1000,
                          nullptr);
    const look::IconLook icon = look::layout_desktop_icon(window);
    // With its left edge at 21 and a width of 32, the icon has its centre at x 37; the title below
    // is checked against the middle of the same cell.
    EXPECT_EQ(icon.icon, (look::Rect {21, 0, 32, 32}));
    EXPECT_EQ(icon.title_lines, std::vector<std::string> {"Tapestro"});
    EXPECT_GE(icon.title.y, icon.icon.bottom());
    EXPECT_EQ(icon.title.x + icon.title.width / 2, icon.width / 2);
    // The title's rectangle is wider than the text, which leaves a margin for the highlight around
    // the letters.
    EXPECT_GT(icon.title.width, win16::system_font_text_width("Tapestro"));
    EXPECT_EQ(icon.height, icon.title.bottom());

    // Both pictures use the same layout and differ in the selected flag alone, so selecting an
    // icon cannot move its title.
    const win16::Image plain = look::paint_desktop_icon(window, icon, false, desktop);
    const win16::Image selected = look::paint_desktop_icon(window, icon, true, desktop);
    save_shot(plain, "desktop_icon");
    save_shot(selected, "desktop_icon_selected");
    // The title's corner holds no letter: unselected, the desktop shows through there, while the
    // selected title fills it.
    EXPECT_EQ(plain.at(icon.title.x, icon.title.y), desktop);
    EXPECT_EQ(selected.at(icon.title.x, icon.title.y), look::highlight);
    EXPECT_GT(count_in(plain, icon.title, look::black), 60);
    EXPECT_GT(count_in(selected, icon.title, look::white), 60);
    EXPECT_EQ(count_in(selected, icon.title, look::black), 0);
    // The predefined application icon: a white window inside the icon's square.
    EXPECT_GT(count_in(plain, icon.icon, look::white), 300);
    EXPECT_EQ(plain.at(0, 0), desktop);

    // A long title wraps inside the cell.
    DestroyWindow(window);
    // The member takes the new handle after the first window is destroyed, so the destructor still
    // has a single window to clean up.
    window = CreateWindow("LookIcon", "Tapestro wallpaper changer", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, 0, 100,
                          100, 0, 0, 0x1000, nullptr);
    const look::IconLook wrapped = look::layout_desktop_icon(window);
    EXPECT_GT(wrapped.title_lines.size(), 1u);
    // Wrapping has to keep the title within the spacing between icons, or it would run into a
    // neighbour's.
    EXPECT_LE(wrapped.title.width, look::icon_spacing);
    EXPECT_GE(wrapped.title.x, 0);
}

TEST(LookIcons, PredefinedIconsAreDrawnInTheirColours)
{
    struct Case {
        LPCSTR id;
        // The test asks for more than 300 of the 1024 pixels in this colour, close to a third of
        // the square.
        std::uint32_t colour;  // a colour the picture is mostly made of
        const char* name;
    };
    const Case cases[] = {
        /* 0 */ {IDI_HAND, 0xFF0000, "icon_hand"},
        /* 1 */ {IDI_QUESTION, 0xFFFFFF, "icon_question"},
        /* 2 */ {IDI_EXCLAMATION, 0xFFFF00, "icon_exclamation"},
        /* 3 */ {IDI_ASTERISK, 0xFFFFFF, "icon_asterisk"},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        // Each icon gets a fresh square in the face colour; without it, pixels of the previous
        // picture would be counted too.
        win16::Image image {32, 32, std::vector<std::uint32_t>(32 * 32, look::face)};
        // The canvas draws into the image it is given, so the result is read from the image
        // afterwards.
        look::Canvas canvas(image);
        // Fatal on failure, since the counts below mean nothing for an icon that was not drawn.
        ASSERT_TRUE(look::draw_icon(canvas, 0, 0, LoadIcon(0, cases[row].id))) << "row " << row;
        save_shot(image, cases[row].name);
        EXPECT_GT(count_in(image, {0, 0, 32, 32}, cases[row].colour), 300) << "row " << row;
        EXPECT_GT(count_in(image, {0, 0, 32, 32}, look::black), 40) << "row " << row;  // rim and sign
        EXPECT_EQ(image.at(0, 0), look::face) << "row " << row;  // the corners stay
    }
    win16::Image image {32, 32, std::vector<std::uint32_t>(32 * 32, look::face)};
    look::Canvas canvas(image);
    // A zero icon handle is reported as false, so a caller can tell that there was no picture to
    // draw.
    EXPECT_FALSE(look::draw_icon(canvas, 0, 0, 0));
}

}  // namespace
