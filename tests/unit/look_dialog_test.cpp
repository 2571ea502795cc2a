// The program's own dialogs painted in the Windows 3.1 look: the About box
// and the settings dialog, run as a user runs them, painted while they are up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gdi/surface.h"
#include "gdi/system_font.h"
#include "look/canvas.h"
#include "look/paint_window.h"
#include "look/text.h"
#include "look_checks.h"
#include "look_shots.h"
#include "program_fixture.h"
#include "settings/settings_dlg.h"
#include "tapestro/dialogs.h"
#include "tapestro/resource_ids.h"
#include "user/controls/controls.h"
#include "user/input.h"
#include "user/window_table.h"

namespace {

using testing_support::expect_labels_inside;
using testing_support::is_class;
using testing_support::place_of;
using testing_support::ProgramTest;
using testing_support::save_shot;
using testing_support::shows_text;
using testing_support::type_of;
using win16::Image;
using win16::look::Rect;
namespace look = win16::look;
namespace input = win16::input;

// Whether a push button has the default one's heavy outline: black on its
// second ring as well as its first.
bool looks_default(const Image& image, HWND button)
{
    // Two samples, one pixel in from the top edge at mid width and one pixel in from the left edge
    // at mid height. A raised button without the heavy outline is white at the first of them.
    const Rect r = place_of(button);
    return image.at(r.x + r.width / 2, r.y + 1) == look::black && image.at(r.x + 1, r.y + r.height / 2) == look::black;
}

class LookAboutTest : public ProgramTest {
protected:
    // The About box is modal: the SendMessage at the end returns when the box has closed. The step
    // is therefore scripted beforehand, runs from the front end while the box is up, and is
    // followed by the Escape that lets SendMessage return.
    void with_about(std::function<void(HWND)> step)
    {
        create_main_window();
        front_end.script_event(1, [step] {
            // The test never receives the dialog's handle, so it is found as the parent of the
            // program's logo frame.
            const HWND hDlg = GetParent(hLogoFrame);
            ASSERT_NE(hDlg, 0);
            step(hDlg);
            input::press_key(VK_ESCAPE);
        });
        SendMessage(main_window, WM_SYSCOMMAND, IDM_ABOUT, 0);
    }
};

TEST_F(LookAboutTest, LabelsLogoIconAndDefaultButtonWhereTheTemplatePutsThem)
{
    with_about([](HWND hDlg) {
        SendMessage(hDlg, WM_PAINT, 0, 0);
        const Image image = look::paint_window(hDlg);
        save_shot(image, "about_box");
        const win16::Window* dialog = win16::find_window(hDlg);
        // Once the sizes agree, the places of the controls can be used directly as coordinates in
        // the image.
        ASSERT_EQ(image.width, dialog->width);
        ASSERT_EQ(image.height, dialog->height);
        EXPECT_EQ(image.at(2, 2), look::face);
        expect_labels_inside(image, hDlg);
        EXPECT_TRUE(looks_default(image, GetDlgItem(hDlg, IDOK)));

        // The logo one pixel inside its white frame.
        const Rect frame = place_of(hLogoFrame);
        // The surface counts from the frame's own corner, so its pixel (x, y) must appear in the
        // image at (frame.x + x, frame.y + y).
        const Image* surface = win16::window_surface(hLogoFrame);
        ASSERT_NE(surface, nullptr);
        // The top and bottom rows first, then the left and right columns, which together make the
        // frame one pixel wide.
        for (int x = 0; x < frame.width; ++x) {
            EXPECT_EQ(image.at(frame.x + x, frame.y), look::white);
            EXPECT_EQ(image.at(frame.x + x, frame.bottom() - 1), look::white);
        }
        for (int y = 0; y < frame.height; ++y) {
            EXPECT_EQ(image.at(frame.x, frame.y + y), look::white);
            EXPECT_EQ(image.at(frame.right() - 1, frame.y + y), look::white);
        }
        // Mismatches are counted and checked once, so a misplaced logo gives one failure with a
        // number instead of one for each pixel. The loops leave out the outermost pixels, which
        // belong to the frame.
        int differing = 0;
        for (int y = 1; y < frame.height - 1; ++y)
            for (int x = 1; x < frame.width - 1; ++x)
                differing += image.at(frame.x + x, frame.y + y) != surface->at(x, y);
        EXPECT_EQ(differing, 0);
        // The logo is not white at its corner, so a frame drawn over it would show.
        EXPECT_NE(surface->at(1, 1), look::white);

        // The icon: the program's picture, not the dialog's face.
        for (HWND control : win16::child_windows(hDlg))
            if (is_class(control, "Static") && type_of(control) == SS_ICON) {
                const Rect icon = place_of(control);
                EXPECT_EQ(icon.width, 32);
                // Some of the dialog's face may show around the picture, but it has to stay below
                // 512 of the 1024 pixels; an icon that was not drawn would leave far more.
                int face = 0;
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x)
                        face += image.at(icon.x + x, icon.y + y) == look::face;
                EXPECT_LT(face, 32 * 32 / 2);
            }
    });
}

class LookSettingsTest : public ProgramTest {
protected:
    // Scripts one event for each step, in order, and a last one that closes the dialog, then opens
    // the modal dialog. Between two events the dialog's loop can handle what a step posted, so a
    // step can rely on the effects of the one before.
    void with_settings(std::initializer_list<std::function<void(HWND)>> steps)
    {
        // The settings are written before the main window is created. The tests rely on them:
        // automatic change is off, and the interval field shows 90.
        home.two_bitmaps("[Tapestro]\nAutoChange=Off\nAutoInterval=90\n");
        create_main_window();
        // Each event keeps its own copy of the step, because it runs later, from inside the
        // dialog's message loop.
        for (const auto& step : steps)
            front_end.script_event(1, [step] {
                // The dialog object is reachable through this global while the dialog is up, and
                // the steps get its window handle from it.
                ASSERT_NE(theSettingsDlg, nullptr);
                step(theSettingsDlg->hDlg);
            });
        front_end.script_event(1, [] {
            // A step may already have closed the dialog; an Escape would then go to another
            // window.
            if (theSettingsDlg)
                input::press_key(VK_ESCAPE);
        });
        SendMessage(main_window, WM_SYSCOMMAND, IDM_SETTINGS, 0);
    }
};

TEST_F(LookSettingsTest, LabelsInsideTheirControlsAndDisabledOnesGrey)
{
    with_settings({[](HWND hDlg) {
        const Image image = look::paint_window(hDlg);
        save_shot(image, "settings");
        expect_labels_inside(image, hDlg);
        // AutoChange is off: the interval's label is grey, the interval grey in its box.
        ASSERT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_TIMELABEL)));
        // The text is looked for in the grey colour itself, so a label drawn in black fails here.
        EXPECT_TRUE(shows_text(image, place_of(GetDlgItem(hDlg, IDC_TIMELABEL)), "Time to Change:", look::grey_text));
        EXPECT_TRUE(shows_text(image, place_of(GetDlgItem(hDlg, IDC_TIME)), "90", look::grey_text));
        EXPECT_TRUE(shows_text(image, place_of(GetDlgItem(hDlg, IDC_PAPERNAME)), "A.BMP", look::black));
        // Off is checked: its circle has the dot, On's has not.
        const Rect off = place_of(GetDlgItem(hDlg, IDC_OFF));
        const Rect on = place_of(GetDlgItem(hDlg, IDC_ON));
        // Five pixels from the left edge at mid height lies inside the circle, where the dot is
        // when the button is checked.
        EXPECT_EQ(image.at(off.x + 5, off.y + off.height / 2), look::black);
        EXPECT_EQ(image.at(on.x + 5, on.y + on.height / 2), look::white);
    }});
}

TEST_F(LookSettingsTest, TheDefaultOutlineFollowsTheFocusAmongPushButtons)
{
    with_settings({
        [](HWND hDlg) {
            // Randomize is not the OK button, so the heavy outline has to move to it and leave OK.
            SetFocus(GetDlgItem(hDlg, IDC_RANDOMIZE));
            const Image image = look::paint_window(hDlg);
            save_shot(image, "settings_randomize_focused");
            EXPECT_TRUE(looks_default(image, GetDlgItem(hDlg, IDC_RANDOMIZE)));
            EXPECT_FALSE(looks_default(image, GetDlgItem(hDlg, IDOK)));
            // The focus: a dotted line around the label, inside the button.
            const Rect button = place_of(GetDlgItem(hDlg, IDC_RANDOMIZE));
            // Counts black pixels along the top side of the focus rectangle. The label is taken as
            // 16 pixels high and centred, so in a button 28 high the line would be 6 pixels down.
            // Three pixels are left out at each end to keep the button's edges out of the count.
            int dots = 0;
            for (int x = button.x + 3; x < button.right() - 3; ++x)
                dots += image.at(x, button.y + (button.height - 16) / 2) == look::black;
            EXPECT_GT(dots, 20);
        },
        [](HWND hDlg) {
            SetFocus(GetDlgItem(hDlg, IDOK));
            // A painted image is a snapshot and does not follow later changes, so it is painted
            // again after the focus moves.
            Image image = look::paint_window(hDlg);
            EXPECT_FALSE(looks_default(image, GetDlgItem(hDlg, IDC_RANDOMIZE)));
            EXPECT_TRUE(looks_default(image, GetDlgItem(hDlg, IDOK)));
            // The template names no default button: with the focus off the
            // push buttons, none looks like one.
            SetFocus(GetDlgItem(hDlg, IDC_TIME));
            image = look::paint_window(hDlg);
            EXPECT_FALSE(looks_default(image, GetDlgItem(hDlg, IDOK)));
            // A pressed button is sunken: shadow where a raised one is white.
            const HWND cancel = GetDlgItem(hDlg, IDCANCEL);
            const Rect r = place_of(cancel);
            // The raised state is checked first, at the same point, so the shadow found below must
            // come from the pressing.
            EXPECT_EQ(image.at(r.x + r.width / 2, r.y + 1), look::white);
            // Setting the state shows the button pressed without a click, so Cancel does not close
            // the dialog under the test.
            SendMessage(cancel, BM_SETSTATE, TRUE, 0);
            const Image pressed = look::paint_window(hDlg);
            save_shot(pressed, "settings_cancel_pressed");
            EXPECT_EQ(pressed.at(r.x + r.width / 2, r.y + 1), look::shadow);
            // Raised again before the step ends, as the dialog stays open until the closing event.
            SendMessage(cancel, BM_SETSTATE, FALSE, 0);
        },
    });
}

TEST_F(LookSettingsTest, TheFocusedEditShowsItsSelectionAndTheOpenListItsItems)
{
    with_settings({
        [](HWND hDlg) {
            // The click is handled after this step returns. Turning automatic change on enables
            // the interval field, which is why the field is used in the next step.
            input::click(GetDlgItem(hDlg, IDC_ON));
        },
        [](HWND hDlg) {
            const HWND time = GetDlgItem(hDlg, IDC_TIME);
            // With TRUE the message's wParam is the window to focus. The dialog moves the focus
            // itself and selects the edit's text.
            SendMessage(hDlg, WM_NEXTDLGCTL, time, TRUE);  // selects the whole text
            const HWND units = GetDlgItem(hDlg, IDC_UNITS);
            const Image image = look::paint_window(hDlg);
            save_shot(image, "settings_edit_focused");
            EXPECT_TRUE(shows_text(image, place_of(time), "90", look::white));
            // A point near the field's left edge, inside the selection's background and away from
            // the digits.
            EXPECT_EQ(image.at(place_of(time).x + 3, place_of(time).y + 5), look::highlight);

            // Part of a text of narrow and wide characters: the highlight and
            // the caret go where the characters' own widths put them.
            SetDlgItemText(hDlg, IDC_TIME, "W1i");
            // The low word is the start and the high word the end, which is not included: 1 to 2
            // selects the "1" alone.
            SendMessage(time, EM_SETSEL, 0, MAKELONG(1, 2));
            const Image part = look::paint_window(hDlg);
            const int left = place_of(time).x + win16::edit_border_inset;
            // The selection starts after the full width of the "W" and ends one "1" further on. A
            // layout with equal widths for all characters would miss these columns.
            const int start = left + win16::system_font_char_width('W');
            const int end = start + win16::system_font_char_width('1');
            // Walks down the column to the first highlighted row, so the test does not depend on
            // how the text is placed vertically.
            int top = place_of(time).y;
            while (part.at(start, top) != look::highlight && top < place_of(time).bottom())
                ++top;
            // Four columns settle both edges: white just before the selection, highlight in its
            // last column, the caret right after it, and white again, so the caret is one pixel
            // wide.
            EXPECT_EQ(part.at(start - 1, top), look::white);
            EXPECT_EQ(part.at(end - 1, top), look::highlight);
            EXPECT_EQ(part.at(end, top), look::black) << "the caret";
            EXPECT_EQ(part.at(end + 1, top), look::white);

            SetFocus(units);
            SendMessage(units, CB_SHOWDROPDOWN, TRUE, 0);
            // The open list is a window of its own, just under the field.
            const auto open_list = [units] {
                for (HWND window : win16::top_level_windows())
                    if (win16::combo_box_of_list(window) == units)
                        return window;
                // Written as an HWND because both returns of the lambda must have the same type.
                return HWND {0};
            };
            const HWND list = open_list();
            ASSERT_TRUE(list);
            RECT field {};
            RECT placed {};
            GetWindowRect(units, &field);
            GetWindowRect(list, &placed);
            // The bottom of a RECT is the first row outside it. Starting one pixel higher, the
            // list's top border lies on the field's bottom border.
            EXPECT_EQ(placed.top, field.bottom - 1);
            EXPECT_EQ(placed.left, field.left);
            const Image open = look::paint_window(list);
            save_shot(open, "settings_list_open");
            const int count = static_cast<int>(SendMessage(units, CB_GETCOUNT, 0, 0));
            const int selected = static_cast<int>(SendMessage(units, CB_GETCURSEL, 0, 0));
            // The two extra pixels are the borders above and below the items; no empty space
            // follows the last one.
            EXPECT_EQ(open.height, count * win16::combo_item_height + 2);
            for (int index = 0; index < count; ++index) {
                char text[64];
                SendMessage(units, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
                // The first item starts below the top border, so item 2, for example, starts at 1
                // + 2 * combo_item_height.
                const Rect row {0, 1 + index * win16::combo_item_height, open.width, win16::combo_item_height};
                EXPECT_TRUE(shows_text(open, row, text, index == selected ? look::white : look::black)) << text;
            }
            SendMessage(units, CB_SHOWDROPDOWN, FALSE, 0);
            // Closing destroys the list's window instead of hiding it, so the handle must not be
            // used afterwards.
            EXPECT_FALSE(IsWindow(list));
        },
    });
}

}  // namespace
