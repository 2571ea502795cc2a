// The dialog manager's keyboard: tab order, groups, Enter, Escape,
// mnemonics, and the focus and default-button look that follow.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "user/input.h"

namespace {

using testing_support::Command;
using testing_support::DialogTest;
using testing_support::Seen;
using namespace testing_support;
namespace input = win16::input;

class DialogKeyboardTest : public DialogTest {
protected:
    // Presses the key count times, noting the id of the focus after each press
    // (0: the dialog itself).
    void press_noting_focus(int key, unsigned modifiers, int count)
    {
        for (int i = 0; i < count; ++i) {
            step([=] { input::press_key(key, modifiers); });
            step([this] { focus_ids.push_back(GetDlgCtrlID(GetFocus())); });
        }
    }
    void focus(int id)
    {
        step([this, id] { SetFocus(item(id)); });
    }
    void press(int key, unsigned modifiers = input::no_modifier)
    {
        step([=] { input::press_key(key, modifiers); });
    }
    void end()
    {
        step([this] { EndDialog(dialog, 0); });
    }
    // The push buttons that now look like the default one.
    std::vector<int> default_looking() const
    {
        std::vector<int> ids;
        for (int id : {IDOK, IDCANCEL, id_apply})
            if (SendMessage(item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                ids.push_back(id);
        return ids;
    }

    std::vector<int> focus_ids;
};

TEST_F(DialogKeyboardTest, TabAndShiftTabVisitTheTabStopsInOrderAndWrap)
{
    press_noting_focus(VK_TAB, input::no_modifier, 7);
    press_noting_focus(VK_TAB, input::shift, 2);
    step([] { EXPECT_EQ(GetKeyState(VK_SHIFT), 0) << "Shift was let go"; });
    end();
    run(test_dialog);
    // Beta and Gamma are no tab stops; the label takes no focus.
    EXPECT_EQ(focus_ids, (std::vector {id_alpha, id_list, IDOK, IDCANCEL, id_apply, id_name, id_alpha, id_name, id_apply}));
}

struct TabOrderCase {
    std::vector<int> disabled;
    std::vector<int> order;
};

// The settings dialog, focus on the dialog itself as its procedure leaves it.
// The group box is a tab stop in the template but takes no focus.
const TabOrderCase kSettingsTabOrder[] = {
    /* 0 */ {{}, {11, 12, 14, IDOK, IDCANCEL, 15, 19, 16, 17, 11}},
    /* 1 */ {{13, 14, 17}, {11, 12, IDOK, IDCANCEL, 15, 19, 16, 11}},
};

TEST_F(DialogKeyboardTest, SettingsDialogTabOrderSkipsDisabledControls)
{
    initialise_result = FALSE;
    for (std::size_t row = 0; row < std::size(kSettingsTabOrder); ++row) {
        const TabOrderCase& c = kSettingsTabOrder[row];
        on_initialise = [&c](HWND hDlg) {
            for (int id : c.disabled)
                EnableWindow(GetDlgItem(hDlg, id), FALSE);
        };
        focus_ids.clear();
        press_noting_focus(VK_TAB, input::no_modifier, static_cast<int>(c.order.size()));
        end();
        run(102);
        EXPECT_EQ(focus_ids, c.order) << "row " << row;
    }
}

TEST_F(DialogKeyboardTest, ArrowsMoveTheFocusInsideTheGroupAndClickTheUncheckedRadioButtons)
{
    focus(id_alpha);
    press_noting_focus(VK_DOWN, input::no_modifier, 3);
    press_noting_focus(VK_UP, input::no_modifier, 1);
    press_noting_focus(VK_RIGHT, input::no_modifier, 1);
    press_noting_focus(VK_LEFT, input::no_modifier, 1);
    // A disabled member is passed over; a control alone in its group keeps the focus.
    step([this] { EnableWindow(item(id_beta), FALSE); });
    press_noting_focus(VK_DOWN, input::no_modifier, 1);
    focus(IDOK);
    press_noting_focus(VK_DOWN, input::no_modifier, 1);
    // The edit keeps its arrows.
    focus(id_name);
    press_noting_focus(VK_DOWN, input::no_modifier, 1);
    step([this] {
        for (int id : {id_alpha, id_beta, id_gamma})
            EXPECT_FALSE(IsDlgButtonChecked(dialog, id));
    });
    end();
    run(test_dialog);
    EXPECT_EQ(focus_ids,
              (std::vector {id_beta, id_gamma, id_alpha, id_gamma, id_alpha, id_gamma, id_alpha, IDOK, id_name}));
    // Each radio button reached unchecked told the dialog, which checked none of them.
    EXPECT_EQ(clicks(), (std::vector {id_beta, id_gamma, id_alpha, id_gamma, id_alpha, id_gamma, id_alpha}));
}

struct EnterCase {
    WORD dialog;
    int focus;          // -1: the dialog itself
    int default_id;     // -1: leave it; else DM_SETDEFID
    bool default_off;   // the default button disabled
    std::vector<int> clicked;
};

const EnterCase kEnter[] = {
    // The default button, whatever takes the focus but a push button.
    /* 0 */ {test_dialog, id_name, -1, false, {IDOK}},
    /* 1 */ {test_dialog, id_alpha, -1, false, {IDOK}},
    // A push button with the focus is pressed itself.
    /* 2 */ {test_dialog, IDCANCEL, -1, false, {IDCANCEL}},
    /* 3 */ {test_dialog, id_apply, -1, false, {id_apply}},
    /* 4 */ {test_dialog, id_name, id_apply, false, {id_apply}},
    // A disabled default button is not pressed, and neither is OK for it.
    /* 5 */ {test_dialog, id_name, -1, true, {}},
    // Without a default button Enter is IDOK.
    /* 6 */ {102, -1, -1, false, {IDOK}},
    /* 7 */ {102, 14, -1, false, {IDOK}},
};

TEST_F(DialogKeyboardTest, EnterPressesTheDefaultButtonElseOk)
{
    for (std::size_t row = 0; row < std::size(kEnter); ++row) {
        const EnterCase& c = kEnter[row];
        commands.clear();
        HWND pressed = 0;
        step([this, &c, &pressed] {
            if (c.default_id >= 0)
                SendMessage(dialog, DM_SETDEFID, static_cast<WPARAM>(c.default_id), 0);
            if (c.default_off)
                EnableWindow(item(IDOK), FALSE);
            SetFocus(c.focus < 0 ? dialog : item(c.focus));
            pressed = c.clicked.empty() ? 0 : item(c.clicked.front());
        });
        press(VK_RETURN);
        // OK and Cancel end the dialog themselves.
        const bool ends = !c.clicked.empty() && (c.clicked.front() == IDOK || c.clicked.front() == IDCANCEL);
        if (!ends)
            end();
        EXPECT_EQ(run(c.dialog), ends ? 100 + c.clicked.front() : 0) << "row " << row;
        EXPECT_EQ(clicks(), c.clicked) << "row " << row;
        if (!c.clicked.empty()) {
            EXPECT_EQ(commands.front(), (Command {c.clicked.front(), pressed, BN_CLICKED})) << "row " << row;
        }
    }
}

TEST_F(DialogKeyboardTest, EscapeIsCancelEvenWithoutACancelButton)
{
    HWND cancel = 0;
    step([&] { cancel = item(IDCANCEL); });
    press(VK_ESCAPE);
    EXPECT_EQ(run(test_dialog), 100 + IDCANCEL);
    EXPECT_EQ(commands, (std::vector {Command {IDCANCEL, cancel, BN_CLICKED}}));

    // The About box has no Cancel button.
    commands.clear();
    press(VK_ESCAPE);
    EXPECT_EQ(run(101), 100 + IDCANCEL);
    EXPECT_EQ(commands, (std::vector {Command {IDCANCEL, 0, BN_CLICKED}}));
}

TEST_F(DialogKeyboardTest, AnUnderlinedLetterChoosesItsControl)
{
    // From the edit: a label's letter leads to the control after it, with its text selected.
    step([this] { SetDlgItemText(dialog, id_name, "abc"); });
    focus(IDOK);
    press('N', input::alt);
    step([this] {
        EXPECT_EQ(GetFocus(), item(id_name));
        EXPECT_EQ(SendMessage(item(id_name), EM_GETSEL, 0, 0), MAKELONG(0, 3));
    });
    // Two controls share 'A': the next one after the focus is chosen.
    press('A', input::alt);
    step([this] { EXPECT_EQ(GetFocus(), item(id_alpha)); });
    press('A', input::alt);
    step([this] { EXPECT_EQ(GetFocus(), item(id_apply)); });
    // Without Alt when the focus takes no characters: Gamma from a button.
    press('G');
    step([this] { EXPECT_EQ(GetFocus(), item(id_gamma)); });
    // A disabled control, or a letter nobody has, chooses nothing.
    step([this] { EnableWindow(item(id_beta), FALSE); });
    press('B', input::alt);
    press('Z', input::alt);
    step([this] { EXPECT_EQ(GetFocus(), item(id_gamma)); });
    // In the edit a plain letter is typed (after the text, which is still selected).
    focus(id_name);
    press(VK_END);
    press('B');
    step([this] {
        char text[8];
        GetDlgItemText(dialog, id_name, text, sizeof text);
        EXPECT_STREQ(text, "abcb");
        EXPECT_EQ(GetFocus(), item(id_name));
    });
    end();
    run(test_dialog);
    // The buttons were clicked, and the radio buttons did not check themselves.
    EXPECT_EQ(clicks(), (std::vector {id_alpha, id_apply, id_gamma}));
}

TEST_F(DialogKeyboardTest, APushButtonWithTheFocusLooksLikeTheDefault)
{
    std::vector<std::vector<int>> looks;
    auto note = [&] { step([&] { looks.push_back(default_looking()); }); };
    note();
    press(VK_TAB, input::shift);  // to Apply
    note();
    press(VK_TAB, input::shift);  // to Cancel
    note();
    press(VK_TAB);  // back to Apply
    note();
    focus(id_list);
    note();
    // A click moves the look too.
    step([this] { input::click(item(id_apply)); });
    note();
    end();
    run(test_dialog);
    EXPECT_EQ(looks, (std::vector<std::vector<int>> {{IDOK}, {id_apply}, {IDCANCEL}, {id_apply}, {IDOK}, {id_apply}}));
}

/* Tab from the edit to the first radio button */
TEST_F(DialogKeyboardTest, TheFocusLeavesOneControlBeforeReachingTheNext)
{
    MessageRecorder recorder;
    std::size_t from = 0;
    HWND edit = 0;
    HWND alpha = 0;
    step([&] {
        from = recorder.messages().size();
        edit = item(id_name);
        alpha = item(id_alpha);
    });
    press(VK_TAB);
    step([&] {
        const std::vector<Seen> expected = {
            {edit, WM_KILLFOCUS, alpha},
            {alpha, WM_SETFOCUS, edit},
        };
        EXPECT_EQ(seen(recorder, {WM_SETFOCUS, WM_KILLFOCUS}, from), expected);
    });
    end();
    run(test_dialog);
}

}  // namespace
