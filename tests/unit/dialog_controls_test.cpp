// The controls of dialogs driven as a user drives them, by keys and clicks,
// and as the program drives them, by messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialog_fixture.h"
#include "gdi/system_font.h"
#include "user/controls/controls.h"
#include "user/input.h"

namespace {

using namespace testing_support;
namespace input = win16::input;

// Drives the controls of live dialogs with keys, text, clicks and messages and checks their text,
// selection and notifications. The helpers press, type and end do not act at once: they queue
// steps, which run then plays in order while the dialog is up. A test thus reads as a script that
// ends the dialog in its last step, and the effect of a key or click is checked in a later step
// than the one that gives it. Notifications gather in commands, which tests clear to count afresh.
class DialogControlsTest : public DialogTest {
protected:
    // The buffer cuts text after 63 characters. An id without a control gives an empty string.
    std::string text_of(int id) const
    {
        char text[64];
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }
    // The notifications with this code, in order.
    std::vector<Command> notified(WORD code) const
    {
        std::vector<Command> found;
        for (const Command& command : commands)
            if (command.code == code)
                found.push_back(command);
        return found;
    }
    // The key and modifiers are captured by value because the step runs after this method has
    // returned.
    void press(int key, unsigned modifiers = input::no_modifier)
    {
        step([=] { input::press_key(key, modifiers); });
    }
    // This captures the pointer and not the characters, so the text has to live until run has
    // played the step. String literals do.
    void type(const char* text)
    {
        step([=] { input::type_text(text); });
    }
    // Queued after all other steps, since those need the dialog. Without it run would go on
    // waiting.
    void end()
    {
        step([this] { EndDialog(dialog, 0); });
    }
};

// The settings dialog's count box is 25 units = 50 pixels wide; less its
// border and margin that leaves 46 pixels. Typing stops where the next
// character and the caret after it would no longer fit, in the characters'
// own widths.
TEST_F(DialogControlsTest, TypingStopsAtTheEditsVisibleWidth)
{
    // 25 * 8 / 4 = 50 pixels, less the inset on both sides.
    constexpr int inner = 25 * 8 / 4 - 2 * win16::edit_border_inset;
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        /* 0 */ {"1234567", "12345"},              // 7 + 8 + 8 + 9 + 8 = 40 pixels
        /* 1 */ {"WWWWW", "WWW"},                  // 15 each: 45
        /* 2 */ {"iiiiiiiiiiiiiiiii", "iiiiiiiiiiiiiii"},  // 3 each: 45
        /* 3 */ {"WWiiiiii", "WWiiiii"},           // 30 + 15
    };
    HWND edit = 0;
    step([&] {
        edit = item(14);
        SetFocus(edit);
    });
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        step([&] {
            // Setting the text sends EN_CHANGE as well, so the notifications are cleared after it,
            // not before.
            SetDlgItemText(dialog, 14, "");
            commands.clear();
        });
        type(c.typed);
        step([&] {
            const std::string kept = text_of(14);
            EXPECT_EQ(kept, c.kept) << "row " << row;
            // Strictly less, as the caret needs a pixel of its own: three W's take 45 of the 46
            // pixels, and a fourth would make 60.
            EXPECT_LT(win16::system_font_text_width(kept), inner) << "row " << row;
            // Adds the first character that was refused. Row 0 keeps five, so index 5 is the '6'.
            const std::string one_more = kept + c.typed[kept.size()];
            EXPECT_GE(win16::system_font_text_width(one_more), inner) << "row " << row;
            // Each character kept gives one EN_CHANGE and each one refused an EN_MAXTEXT: for row
            // 0 that is 5 and 2.
            EXPECT_EQ(notified(EN_CHANGE).size(), kept.size()) << "row " << row;
            EXPECT_EQ(notified(EN_MAXTEXT).size(), std::strlen(c.typed) - kept.size()) << "row " << row;
        });
    }
    // Room made is room to type again.
    press(VK_BACK);
    type("i");
    // The last row left "WWiiiii"; Backspace took one i and typing put it back.
    step([&] { EXPECT_EQ(text_of(14), "WWiiiii"); });
    end();
    run(102);
}

TEST_F(DialogControlsTest, EditingKeysMoveTheCaretAndChangeTheText)
{
    step([this] { SetFocus(item(id_name)); });
    // The text goes from "hello" to "Xhello", then "Xhell" after End and Backspace, "hell" after
    // Home and Delete, and "h-ell" once Right has moved the caret past the h.
    type("hello");
    press(VK_HOME);
    type("X");
    press(VK_END);
    press(VK_BACK);
    press(VK_HOME);
    press(VK_DELETE);
    press(VK_RIGHT);
    type("-");
    step([this] { EXPECT_EQ(text_of(id_name), "h-ell"); });
    // Shift stretches the selection; typing replaces it.
    press(VK_END);
    press(VK_LEFT, input::shift);
    press(VK_LEFT, input::shift);
    // The caret was at the end, 5, and two steps left stretch the selection back to 3. EM_GETSEL
    // packs the start into the low word and the end into the high word.
    step([this] { EXPECT_EQ(SendDlgItemMessage(dialog, id_name, EM_GETSEL, 0, 0), MAKELONG(3, 5)); });
    type("p");
    step([this] { EXPECT_EQ(text_of(id_name), "h-ep"); });
    // Backspace at the start and Delete at the end change nothing.
    press(VK_HOME);
    press(VK_BACK);
    press(VK_END);
    press(VK_DELETE);
    step([this] {
        EXPECT_EQ(text_of(id_name), "h-ep");
        // Five for "hello", then one each for X, Backspace, Delete, the dash and the p. Replacing
        // the selection counts as one change, and the two keys without effect add none.
        EXPECT_EQ(notified(EN_CHANGE).size(), 10u);
    });
    end();
    run(test_dialog);
}

TEST_F(DialogControlsTest, EditTextFromTheProgramAndTheTextLimit)
{
    HWND edit = 0;
    step([&] {
        edit = item(id_name);
        SetDlgItemText(dialog, id_name, "abcdef");
        // An edit tells its parent even when the program sets the text, unlike the drop-down list,
        // which keeps quiet about the program's changes.
        EXPECT_EQ(commands, (std::vector {Command {id_name, edit, EN_CHANGE}}));
        char small[3];
        // Three bytes hold two characters and the terminating NUL; the result counts the
        // characters alone.
        EXPECT_EQ(GetDlgItemText(dialog, id_name, small, sizeof small), 2u);
        EXPECT_STREQ(small, "ab");
        EXPECT_EQ(GetDlgItemText(dialog, 999, small, sizeof small), 0u);
        EXPECT_STREQ(small, "");
        // The text has six characters, so of "xyz" just the x still fits, and y and z each bring
        // an EN_MAXTEXT.
        SendMessage(edit, EM_LIMITTEXT, 7, 0);
    });
    // A click puts the caret at the nearest character boundary: "abc" is 23
    // pixels wide and 'd' 8, so 3 pixels into the 'd' is nearer its left.
    step([&] { input::click(edit, POINT {win16::edit_border_inset + 23 + 3, 5}); });
    step([&] {
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(3, 3));
    });
    type("xyz");
    step([&] {
        EXPECT_EQ(text_of(id_name), "abcxdef");
        EXPECT_EQ(notified(EN_MAXTEXT).size(), 2u);
        // A disabled edit takes no typing and no clicks.
        EnableWindow(edit, FALSE);
        // The click reports that it was not taken. The Backspace that follows must leave the text
        // alone as well.
        EXPECT_FALSE(input::click(edit));
    });
    press(VK_BACK);
    step([this] { EXPECT_EQ(text_of(id_name), "abcxdef"); });
    end();
    run(test_dialog);
}

TEST_F(DialogControlsTest, DropDownListMessages)
{
    step([this] {
        const HWND list = item(id_list);
        EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), CB_ERR);
        // The list is not sorted, so the items keep this order: "hours" is item 1 and "days" item
        // 2.
        for (LPCSTR text : {"minutes", "hours", "days"})
            SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // A null string is refused and adds nothing, as the count in the next check shows.
        EXPECT_EQ(SendMessage(list, CB_ADDSTRING, 0, 0), CB_ERR);
        EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 3);
        char text[16];
        // The result is the length without the terminating NUL. Index 3 below is one past the last
        // item and gives an error.
        EXPECT_EQ(SendMessage(list, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 5);
        EXPECT_STREQ(text, "hours");
        EXPECT_EQ(SendMessage(list, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text)), CB_ERR);
        EXPECT_EQ(SendMessage(list, CB_SETCURSEL, 2, 0), 2);
        EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(text_of(id_list), "days");
        // Out of range clears the selection.
        EXPECT_EQ(SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
        EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(text_of(id_list), "");
        SendMessage(list, CB_RESETCONTENT, 0, 0);
        EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 0);
        // The program's own changes tell nobody.
        EXPECT_TRUE(commands.empty());
    });
    end();
    run(test_dialog);
}

TEST_F(DialogControlsTest, DropDownListSortsWhenAskedTo)
{
    step([this] {
        // Made by hand to get CBS_SORT. As a child of the dialog it is destroyed along with it.
        const HWND sorted = CreateWindow("ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, 0, 0, 50, 50,
                                         dialog, 99, 0, nullptr);
        EXPECT_EQ(SendMessage(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b")), 0);
        SendMessage(sorted, CB_SETCURSEL, 0, 0);
        // CB_ADDSTRING returns the place where the item landed. "C" comes after "b" although its
        // character code is lower, so the order ignores case.
        EXPECT_EQ(SendMessage(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("C")), 1);
        // Goes in front and pushes the selected "b" from 0 to 1, so the selection's index has to
        // move with it.
        EXPECT_EQ(SendMessage(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a")), 0);
        // The selected item stays selected.
        EXPECT_EQ(SendMessage(sorted, CB_GETCURSEL, 0, 0), 1);
    });
    end();
    run(test_dialog);
}

TEST_F(DialogControlsTest, KeysAndClicksChangeTheSelectionAndTellTheParent)
{
    HWND list = 0;
    step([&] {
        list = item(id_list);
        for (LPCSTR text : {"minutes", "hours", "days"})
            SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SetFocus(list);
    });
    std::vector<int> selections;
    // Starting without a selection, Down picks item 0 and then 1, End goes to 2 and Down stays
    // there. Home returns to 0, D jumps to "days" at 2 and Up ends at 1.
    for (int key : {VK_DOWN, VK_DOWN, VK_END, VK_DOWN, VK_HOME, int {'D'}, VK_UP}) {
        press(key);
        step([&] { selections.push_back(static_cast<int>(SendMessage(list, CB_GETCURSEL, 0, 0))); });
    }
    step([&] {
        EXPECT_EQ(selections, (std::vector {0, 1, 2, 2, 0, 2, 1}));
        // Six changes; the Down at the end changed nothing.
        EXPECT_EQ(notified(CBN_SELCHANGE).size(), 6u);
        EXPECT_EQ(notified(CBN_SELCHANGE).front(), (Command {id_list, list, CBN_SELCHANGE}));
        commands.clear();
        // Takes the focus off the list first, so that the next step can tell whether the click
        // brought it back.
        SetFocus(item(IDOK));
        input::click(list);
    });
    // A click opens the list and gives the focus; a click on an item chooses it.
    step([&] {
        EXPECT_TRUE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(GetFocus(), list);
        // The items hang below the selection field: two item heights and 3 pixels further down
        // lies inside the third item, index 2. The selection was 1, so this is one change.
        input::click(list, POINT {10, win16::combo_field_height + 2 * win16::combo_item_height + 3});
    });
    step([&] {
        EXPECT_FALSE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_EQ(SendMessage(list, CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(notified(CBN_SELCHANGE).size(), 1u);
    });
    // While the list is open Enter and Escape close it and end nothing.
    press(VK_F4);
    step([&] { EXPECT_TRUE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0)); });
    press(VK_RETURN);
    step([&] { EXPECT_FALSE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0)); });
    // Alt with Down opens the list as F4 does. It has to be open here, because otherwise Escape
    // would cancel the dialog.
    press(VK_DOWN, input::alt);
    press(VK_ESCAPE);
    step([&] {
        EXPECT_FALSE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
        EXPECT_TRUE(clicks().empty());
    });
    // Leaving closes it too.
    press(VK_F4);
    press(VK_TAB);
    step([&] { EXPECT_FALSE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0)); });
    end();
    run(test_dialog);
}

TEST_F(DialogControlsTest, RadioButtonsTheProgramChecksOnlyTellOfClicks)
{
    HWND beta = 0;
    step([&] {
        beta = item(id_beta);
        input::click(beta);
    });
    step([&] {
        EXPECT_EQ(commands, (std::vector {Command {id_beta, beta, BN_CLICKED}}));
        EXPECT_EQ(GetFocus(), beta);
        // The template's radio buttons are not automatic: a click is reported, and checking is
        // left to the program.
        EXPECT_FALSE(IsDlgButtonChecked(dialog, id_beta));
        CheckRadioButton(dialog, id_alpha, id_gamma, id_beta);
        // A second call moves the check, since it clears the others in the range from alpha to
        // gamma.
        CheckRadioButton(dialog, id_alpha, id_gamma, id_gamma);
        EXPECT_EQ(IsDlgButtonChecked(dialog, id_alpha), 0u);
        EXPECT_EQ(IsDlgButtonChecked(dialog, id_beta), 0u);
        EXPECT_EQ(IsDlgButtonChecked(dialog, id_gamma), 1u);
        // Push buttons have no check.
        CheckDlgButton(dialog, id_apply, BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, id_apply), 0u);
    });
    end();
    run(test_dialog);
}

TEST_F(DialogControlsTest, AClickIsAPressAndAReleaseInsideAnEnabledButton)
{
    HWND apply = 0;
    step([&] {
        apply = item(id_apply);
        input::mouse_down(apply, POINT {5, 5});
    });
    step([&] {
        EXPECT_TRUE(SendMessage(apply, BM_GETSTATE, 0, 0) & 0x0004) << "held down";
        // An x of -5 lies left of the button. The release must still reach it to end the press,
        // but it gives no click.
        input::mouse_up(apply, POINT {-5, 5});
    });
    step([&] {
        EXPECT_FALSE(SendMessage(apply, BM_GETSTATE, 0, 0) & 0x0004);
        EXPECT_TRUE(clicks().empty()) << "released outside";
    });
    // The space bar clicks the button with the focus.
    press(VK_SPACE);
    step([&] {
        // The press that came to nothing still left the focus on the button, which is why the
        // space bar reaches it.
        EXPECT_EQ(clicks(), (std::vector {id_apply}));
        EnableWindow(apply, FALSE);
        EXPECT_FALSE(input::click(apply));
        // Not even messages sent straight to it move a disabled button.
        SendMessage(apply, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
        SendMessage(apply, WM_LBUTTONUP, 0, MAKELONG(5, 5));
        // Still the one click from the space bar.
        EXPECT_EQ(clicks().size(), 1u);
    });
    end();
    run(test_dialog);
}

TEST_F(DialogControlsTest, GroupBoxesAndStaticsTakeNoFocusFromTheMouse)
{
    step([this] {
        // Puts the focus in a known place, so that a control that wrongly took it on a click would
        // show in the next step.
        SetFocus(item(IDOK));
        input::click(item(18));
        input::click(item(10));
    });
    step([this] {
        EXPECT_EQ(GetFocus(), item(IDOK));
        // Compared for equality, so neither control may ask for arrows, Tab or characters in
        // addition.
        EXPECT_EQ(SendDlgItemMessage(dialog, 18, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
        EXPECT_EQ(SendDlgItemMessage(dialog, 10, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
        SetDlgItemText(dialog, 10, "ARCADE.BMP");
        EXPECT_EQ(text_of(10), "ARCADE.BMP");
        EXPECT_TRUE(clicks().empty());
    });
    end();
    run(102);
}

TEST_F(DialogControlsTest, AutomaticButtonsCheckThemselves)
{
    std::vector<std::vector<UINT>> checks;
    for (int id : {id_check, id_check, id_first_radio, id_second_radio}) {
        // The id is copied because the loop has long finished when the step runs.
        step([this, id] { input::click(item(id)); });
        step([&] {
            checks.push_back({IsDlgButtonChecked(dialog, id_check), IsDlgButtonChecked(dialog, id_first_radio),
                              IsDlgButtonChecked(dialog, id_second_radio)});
        });
    }
    end();
    run(test_dialog_automatic);
    // Each row holds the three checks after one click. The check box goes on and then off at its
    // second click, and the second radio button takes the check from the first.
    EXPECT_EQ(checks, (std::vector<std::vector<UINT>> {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    // Checking themselves does not keep these buttons quiet: the dialog hears of all four clicks.
    EXPECT_EQ(clicks(), (std::vector {id_check, id_check, id_first_radio, id_second_radio}));
}

}  // namespace
