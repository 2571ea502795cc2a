// DialogBox from template to result: the owner, the focus at the start, the
// windows made from the template, and the ways a dialog ends.
#include <gtest/gtest.h>

#include <array>

#include "dialog_fixture.h"
#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/window_table.h"

namespace {

using testing_support::DialogTest;
using testing_support::Seen;

// Runs DialogBox on test templates and follows a dialog from its creation to its result. Tests
// queue callbacks with step and then call run, which comes back when the dialog has ended; the
// callbacks see the live dialog, and the code after run sees what is left. A queued step therefore
// has to end the dialog, directly or through a command. The fixture's settings, such as
// initialise_result and on_initialise, stay in force for later runs in the same test.
TEST_F(DialogTest, TheOwnerIsDisabledWhileTheDialogIsUpAndEndDialogsResultComesBack)
{
    step([this] {
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(GetParent(dialog), owner);
        EndDialog(dialog, 42);
    });
    EXPECT_EQ(run(testing_support::test_dialog), 42);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(DialogTest, MissingOrMalformedTemplatesAndBadOwnersGiveMinusOne)
{
    // Counted beforehand so that a template that fails partway cannot leave a window behind
    // unnoticed. The owner must not stay disabled either.
    const std::size_t windows = win16::top_level_windows().size();
    EXPECT_EQ(run(298), -1);
    EXPECT_EQ(run(testing_support::test_dialog_malformed), -1);
    EXPECT_EQ(DialogBox(0x1000, MAKEINTRESOURCE(testing_support::test_dialog), 0x7777, nullptr), -1);
    EXPECT_EQ(win16::top_level_windows().size(), windows);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(dialog, 0);
}

/* DialogBox(101) with a procedure that returns TRUE for WM_INITDIALOG, then EndDialog */
TEST_F(DialogTest, InitDialogComesFirstThenTheFocusThenTheOwnerIsDisabled)
{
    // Has to exist before run, because the creation messages come before the first step.
    testing_support::MessageRecorder recorder;
    HWND ok = 0;
    step([&] {
        ok = item(IDOK);
        EndDialog(dialog, 0);
    });
    run(101);
    // The third value depends on the message: the control offered the focus for WM_INITDIALOG, the
    // other window for the focus messages and the new state for WM_ENABLE. At the end the owner is
    // enabled before OK loses the focus.
    const std::vector<Seen> expected = {
        {dialog, WM_INITDIALOG, ok},
        {ok, WM_SETFOCUS, 0},
        {owner, WM_ENABLE, FALSE},
        {owner, WM_ENABLE, TRUE},
        {ok, WM_KILLFOCUS, 0},
    };
    EXPECT_EQ(seen(recorder, {WM_INITDIALOG, WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE}), expected);
    // The dialog and its six controls exist before WM_INITDIALOG, the dialog first.
    const std::vector<Seen> created = seen(recorder, {WM_CREATE, WM_INITDIALOG});
    // Seven creations and WM_INITDIALOG itself.
    ASSERT_EQ(created.size(), 8u);
    EXPECT_EQ(created.front().hwnd, dialog);
    EXPECT_EQ(created.back().message, WM_INITDIALOG);
}

TEST_F(DialogTest, TrueFocusesTheFirstTabStopFalseLeavesTheFocusToTheProcedure)
{
    HWND focus = 0;
    HWND first_tab_stop = 0;
    step([&] {
        focus = GetFocus();
        first_tab_stop = item(testing_support::id_name);
        EndDialog(dialog, 0);
    });
    run(testing_support::test_dialog);
    EXPECT_EQ(initial_focus_offered, first_tab_stop);
    EXPECT_EQ(focus, first_tab_stop);

    // Without a focus of its own choosing the dialog itself has it.
    initialise_result = FALSE;
    step([&] {
        focus = GetFocus();
        EndDialog(dialog, 0);
    });
    run(testing_support::test_dialog);
    EXPECT_EQ(focus, dialog);

    // initialise_result is still FALSE, so the focus set here has to survive. With TRUE the first
    // tab stop would get it instead.
    on_initialise = [](HWND hDlg) { SetFocus(GetDlgItem(hDlg, IDCANCEL)); };
    step([&] {
        EXPECT_EQ(GetFocus(), item(IDCANCEL));
        EndDialog(dialog, 0);
    });
    run(testing_support::test_dialog);
}

TEST_F(DialogTest, TheFocusGoesBackWhereItWasWhenTheDialogEnds)
{
    // Gives the focus a known place to come back to before the dialog takes it.
    SetFocus(owner);
    step([this] { EndDialog(dialog, 0); });
    run(testing_support::test_dialog);
    EXPECT_EQ(GetFocus(), owner);
}

// Dialog units are a quarter of the system font's width and an eighth of its height.
TEST_F(DialogTest, TemplatesArePlacedInPixelsOfTheSystemFont)
{
    // With a base of 8 by 16 pixels a unit is 8 / 4 = 2 pixels across and 16 / 8 = 2 down, so the
    // dialog of 400 by 200 pixels below is 200 by 100 units.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
    auto rectangle = [](HWND hWnd) {
        // Reads the place kept in the window table. For a control it counts from the dialog: OK is
        // at x 8 although the dialog itself starts at 20.
        const win16::Window* window = win16::find_window(hWnd);
        return std::array {window->x, window->y, window->width, window->height};
    };
    step([&] {
        EXPECT_EQ(rectangle(dialog), (std::array {20, 40, 400, 200}));
        EXPECT_EQ(rectangle(item(testing_support::id_name)), (std::array {80, 8, 160, 24}));
        EXPECT_EQ(rectangle(item(IDOK)), (std::array {8, 160, 80, 28}));
        // A drop-down list's window is its selection field.
        EXPECT_EQ(rectangle(item(testing_support::id_list)), (std::array {120, 40, 100, win16::combo_field_height}));
        char caption[16];
        GetWindowText(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "Test");
        EndDialog(dialog, 0);
    });
    run(testing_support::test_dialog);

    // Without DS_ABSALIGN the place is counted from the owner's.
    step([&] {
        // Each coordinate is a sum of the owner's place and the template's own offset.
        EXPECT_EQ(rectangle(dialog), (std::array {30 + 20, 40 + 40, 200, 100}));
        EndDialog(dialog, 0);
    });
    run(testing_support::test_dialog_relative);

    // An icon takes the icon's size.
    step([&] {
        // Reached by its index in the dialog's items, not by an id. Its window text is the icon's
        // name.
        const HWND icon = win16::find_dialog(dialog)->items[1];
        char name[16];
        GetWindowText(icon, name, sizeof name);
        EXPECT_STREQ(name, "ProgIcon");
        EXPECT_EQ(rectangle(icon), (std::array {102, 22, 32, 32}));
        EndDialog(dialog, 0);
    });
    run(101);
}

TEST_F(DialogTest, CloseIsCancelAndQuitEndsTheDialogAndIsPostedAgain)
{
    HWND cancel = 0;
    step([&] {
        cancel = item(IDCANCEL);
        // Closing arrives as a system command and has to turn into the same WM_COMMAND that a
        // click on Cancel gives, with the button's handle. The fixture's procedure then ends the
        // dialog with 100 plus the id.
        PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(run(testing_support::test_dialog), 100 + IDCANCEL);
    EXPECT_EQ(commands, (std::vector {testing_support::Command {IDCANCEL, cancel, BN_CLICKED}}));

    // The dialog's own loop takes WM_QUIT off the queue. Unless it is posted again with its exit
    // code, the program's main loop would never learn that it should end.
    step([] { PostQuitMessage(7); });
    EXPECT_EQ(run(testing_support::test_dialog), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
}

TEST_F(DialogTest, ProcedureInstancesAreTheProceduresThemselves)
{
    const FARPROC proc = reinterpret_cast<FARPROC>(&DefWindowProc);
    // No thunk is made, so the same pointer must come back, and freeing it has to leave the
    // procedure alone.
    EXPECT_EQ(MakeProcInstance(proc, 0x1000), proc);
    FreeProcInstance(proc);
}

}  // namespace
