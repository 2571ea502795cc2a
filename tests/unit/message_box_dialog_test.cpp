// Message boxes as dialogs: their layout, their answers to keys and clicks,
// and their place in the message flow, reached through MessageBox as a front
// end that shows real boxes reaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "gdi/dib.h"
#include "gdi/system_font.h"
#include "look/paint_window.h"
#include "look_checks.h"
#include "look_shots.h"
#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/input.h"
#include "user/message_box_dialog.h"
#include "user/window_table.h"

namespace {

using namespace testing_support;
namespace input = win16::input;

// A front end that shows message boxes as dialogs, on a screen of its size,
// and otherwise is the scripted headless one.
class BoxFrontEnd final : public win16::Driver {
public:
    explicit BoxFrontEnd(testing_support::ScriptedFrontEnd& inner) : m_inner(inner) { }
    void wait(int timeout_ms, std::span<pollfd> fds) override { m_inner.wait(timeout_ms, fds); }
    bool shows_windows() override { return true; }
    win16::ScreenSize screen_size() override { return screen; }
    win16::ScreenSize screen {1024, 768};

private:
    testing_support::ScriptedFrontEnd& m_inner;
};

class MessageBoxDialogTest : public DialogTest {
protected:
    MessageBoxDialogTest() { win16::install_driver(&boxes); }
    // The fixture's own front end again, for what it does after this one has gone.
    ~MessageBoxDialogTest() override { win16::install_driver(&front_end); }

    int show(UINT style, const char* text = "Something happened.")
    {
        return MessageBox(owner, text, "Caption", style);
    }
    // The box now up; 0 for none.
    static HWND box() { return win16::find_local_top_level(win16::dialog_class_name, "Caption"); }
    static const win16::Window& window(HWND hWnd) { return *win16::find_window(hWnd); }
    static std::vector<HWND> buttons_of(HWND hDlg)
    {
        std::vector<HWND> found;
        for (HWND control : win16::find_dialog(hDlg)->items)
            if (window(control).class_name == "Button")
                found.push_back(control);
        return found;
    }

    BoxFrontEnd boxes {front_end};
};

struct LayoutCase {
    UINT style;
    std::vector<int> buttons;
    std::vector<std::string> texts;
    int default_id;
    LPCSTR icon;  // null for none
};

const LayoutCase kLayouts[] = {
    /* 0 */ {MB_OK, {IDOK}, {"OK"}, IDOK, nullptr},
    /* 1 */ {MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, {IDOK, IDCANCEL}, {"OK", "Cancel"}, IDCANCEL, IDI_QUESTION},
    /* 2 */
    {MB_ABORTRETRYIGNORE | MB_ICONSTOP | MB_DEFBUTTON3,
     {IDABORT, IDRETRY, IDIGNORE},
     {"&Abort", "&Retry", "&Ignore"},
     IDIGNORE,
     IDI_HAND},
    /* 3 */
    {MB_YESNOCANCEL | MB_ICONEXCLAMATION, {IDYES, IDNO, IDCANCEL}, {"&Yes", "&No", "Cancel"}, IDYES, IDI_EXCLAMATION},
    /* 4 */ {MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2, {IDYES, IDNO}, {"&Yes", "&No"}, IDNO, IDI_ASTERISK},
    /* 5 */ {MB_RETRYCANCEL | MB_DEFBUTTON3, {IDRETRY, IDCANCEL}, {"&Retry", "Cancel"}, IDRETRY, nullptr},
};

// Each style's icon, buttons of one width in a centred row under the text,
// the default one focused and chosen by Enter; the box centred on the screen.
TEST_F(MessageBoxDialogTest, LayoutFollowsTheStyle)
{
    for (std::size_t row = 0; row < std::size(kLayouts); ++row) {
        const LayoutCase& c = kLayouts[row];
        SCOPED_TRACE("row " + std::to_string(row));
        step([&] {
            const HWND hDlg = box();
            ASSERT_NE(hDlg, 0);
            const win16::Window& frame = window(hDlg);
            EXPECT_TRUE(frame.visible);
            EXPECT_EQ(frame.title, "Caption");
            EXPECT_NEAR(frame.x + frame.width / 2, 512, 2);
            EXPECT_NEAR(frame.y + frame.height / 2, 384, 2);

            const std::vector<HWND> buttons = buttons_of(hDlg);
            ASSERT_EQ(buttons.size(), c.buttons.size());
            const HWND text = GetDlgItem(hDlg, win16::message_box_text_id);
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                const win16::Window& button = window(buttons[i]);
                EXPECT_EQ(GetDlgCtrlID(buttons[i]), c.buttons[i]);
                EXPECT_EQ(button.title, c.texts[i]);
                EXPECT_EQ(button.width, window(buttons[0]).width);
                EXPECT_EQ(button.y, window(buttons[0]).y);
                EXPECT_GE(button.y, window(text).y + window(text).height);
                if (i > 0) {
                    EXPECT_GT(button.x, window(buttons[i - 1]).x + window(buttons[i - 1]).width);
                }
                const bool is_default = c.buttons[i] == c.default_id;
                EXPECT_EQ((SendMessage(buttons[i], WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0, is_default);
            }
            const win16::Window& last = window(buttons.back());
            EXPECT_NEAR(window(buttons[0]).x, frame.width - (last.x + last.width), 2) << "the row is centred";
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, c.default_id));

            const HWND icon = GetDlgItem(hDlg, win16::message_box_icon_id);
            if (c.icon) {
                ASSERT_NE(icon, 0);
                EXPECT_EQ(static_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0)), LoadIcon(0, c.icon));
                EXPECT_LT(window(icon).x + window(icon).width, window(text).x);
            } else {
                EXPECT_EQ(icon, 0);
            }
        });
        step([] { input::press_key(VK_RETURN); });
        EXPECT_EQ(show(c.style), c.default_id);
        EXPECT_EQ(box(), 0);
    }
}

TEST_F(MessageBoxDialogTest, TextIsWrappedBesideTheIconAndShownAsWritten)
{
    const std::string long_text =
        "The picture directory could not be read, so the wallpaper stays as it is until the next change. "
        "Check that the directory exists & that you may read it & that it holds bitmaps & & & & & & & & & &.";
    win16::MessageBoxRequest request {0, "Caption", long_text, MB_OK | MB_ICONEXCLAMATION};
    const win16::DialogTemplate wide = win16::message_box_template(request, {640, 480});
    const win16::DialogItemTemplate& text = wide.items[1];
    const win16::DialogItemTemplate& icon = wide.items[0];
    const int text_width = win16::dialog_units_to_x(text.cx);
    const int box_width = win16::dialog_units_to_x(wide.cx);
    EXPECT_LE(box_width, 640 * 5 / 8 + 8);
    EXPECT_GE(win16::dialog_units_to_y(text.cy), 3 * win16::system_font_height);
    // The lines the static draws at its width, each "&&" showing as '&', are
    // the lines the box was made for.
    const auto drawn = win16::system_font_wrap(text.text, text_width, win16::shown_text_width);
    EXPECT_EQ(drawn.size() * win16::system_font_height, static_cast<std::size_t>(win16::dialog_units_to_y(text.cy)));
    EXPECT_GT(text.x, icon.x + icon.cx);
    // A wider screen gives a wider box with fewer lines.
    const win16::DialogTemplate wider = win16::message_box_template(request, {1280, 1024});
    EXPECT_LT(wider.items[1].cy, text.cy);

    // One short line sits level with the icon's middle; '&' is no mnemonic.
    request.text = "Save & quit?";
    const win16::DialogTemplate small = win16::message_box_template(request, {640, 480});
    EXPECT_EQ(small.items[1].text, "Save && quit?");
    EXPECT_EQ(small.items[1].y * 2 + small.items[1].cy, small.items[0].y * 2 + small.items[0].cy);
    // Without an icon the text starts at the margin where the icon would be.
    request.style = MB_OK;
    EXPECT_EQ(win16::message_box_template(request, {640, 480}).items[0].x, small.items[0].x);
}

// Painted as made, the box shows every line of its text and every button's
// label whole, '&' and all.
TEST_F(MessageBoxDialogTest, APaintedBoxShowsItsTextAndLabelsWhole)
{
    boxes.screen = {640, 480};
    step([] {
        const HWND hDlg = box();
        ASSERT_NE(hDlg, 0);
        const win16::Image image = win16::look::paint_window(hDlg);
        save_shot(image, "message_box");
        expect_labels_inside(image, hDlg);
        const HWND text = GetDlgItem(hDlg, win16::message_box_text_id);
        EXPECT_GT(place_of(text).height, 2 * win16::system_font_height) << "the text wraps";
    });
    step([] { input::press_key(VK_ESCAPE); });
    show(MB_YESNOCANCEL | MB_ICONEXCLAMATION,
         "Wallpapers & Patterns: the picture C:\\WINDOWS\\ARCADE.BMP could not be read & the wallpaper stays "
         "as it is. Would you like to choose another picture & try again?");
}

// One user action on the box now up.
struct BoxAction {
    enum Kind { key, click, close } kind;
    int value = 0;  // the key, or the button's id
    unsigned modifiers = input::no_modifier;
};
BoxAction key(int k, unsigned modifiers = input::no_modifier) { return {BoxAction::key, k, modifiers}; }
BoxAction click(int id) { return {BoxAction::click, id}; }
BoxAction close_box() { return {BoxAction::close}; }

struct AnswerCase {
    UINT style;
    std::vector<BoxAction> actions;
    int answer;
};

const AnswerCase kAnswers[] = {
    /* 0 */ {MB_OK, {key(VK_ESCAPE)}, IDOK},
    /* 1 */ {MB_OKCANCEL, {key(VK_ESCAPE)}, IDCANCEL},
    /* 2 */ {MB_YESNO, {key(VK_ESCAPE), close_box(), key('N')}, IDNO},
    /* 3 */ {MB_YESNO, {key('Y', input::alt)}, IDYES},
    /* 4 */ {MB_YESNOCANCEL, {key('N')}, IDNO},
    /* 5 */ {MB_ABORTRETRYIGNORE, {key(VK_ESCAPE), key('I')}, IDIGNORE},
    /* 6 */ {MB_ABORTRETRYIGNORE, {key('X'), key('R', input::alt)}, IDRETRY},
    /* 7 */ {MB_OKCANCEL, {close_box()}, IDCANCEL},
    /* 8 */ {MB_OK, {close_box()}, IDOK},
    /* 9 */ {MB_YESNO, {key(VK_TAB), key(VK_RETURN)}, IDNO},
    /* 10 */ {MB_RETRYCANCEL, {key(VK_RIGHT), key(VK_SPACE)}, IDCANCEL},
    /* 11 */ {MB_YESNOCANCEL | MB_DEFBUTTON2, {click(IDCANCEL)}, IDCANCEL},
    /* 12 */ {MB_YESNOCANCEL, {key(VK_TAB, input::shift), key(VK_RETURN)}, IDCANCEL},
};

TEST_F(MessageBoxDialogTest, KeysAndClicksAnswerAsOnWindows)
{
    for (std::size_t row = 0; row < std::size(kAnswers); ++row) {
        const AnswerCase& c = kAnswers[row];
        SCOPED_TRACE("row " + std::to_string(row));
        for (const BoxAction& action : c.actions) {
            step([action] {
                switch (action.kind) {
                case BoxAction::key: input::press_key(action.value, action.modifiers); break;
                case BoxAction::click: input::click(GetDlgItem(box(), action.value)); break;
                case BoxAction::close: PostMessage(box(), WM_CLOSE, 0, 0); break;
                }
            });
        }
        EXPECT_EQ(show(c.style), c.answer);
        EXPECT_EQ(box(), 0) << "the box has gone";
    }
}

// MessageBox(owner, ..., MB_OK), answered by Enter: the owner is disabled
// once the box is made and enabled again as it ends, before it goes, so that
// the activation goes back to it.
TEST_F(MessageBoxDialogTest, OwnerIsDisabledWhileTheBoxIsUp)
{
    HWND shown = 0;
    HWND ok = 0;
    step([&] {
        shown = box();
        ok = GetDlgItem(shown, IDOK);
        EXPECT_FALSE(IsWindowEnabled(owner));
        input::press_key(VK_RETURN);
    });
    MessageRecorder recorder;
    EXPECT_EQ(show(MB_OK), IDOK);
    EXPECT_TRUE(IsWindowEnabled(owner));
    std::vector<Seen> flow;
    for (const Seen& event : seen(recorder, {WM_INITDIALOG, WM_ENABLE, WM_COMMAND, WM_DESTROY}))
        if (event.hwnd == owner || event.hwnd == shown)
            flow.push_back(event);
    const std::vector<Seen> expected = {
        {shown, WM_INITDIALOG, ok}, {owner, WM_ENABLE, FALSE}, {shown, WM_COMMAND, IDOK},
        {owner, WM_ENABLE, TRUE},   {shown, WM_DESTROY, 0},
    };
    EXPECT_EQ(flow, expected);
}

// A box over a dialog, answered by a click on its button: the dialog is
// active again with the focus on the control that had it.
TEST_F(MessageBoxDialogTest, TheOwnerDialogIsActiveAgainWithItsFocusWhenTheBoxEnds)
{
    int answer = 0;
    step([this] { SetFocus(item(id_name)); });
    step([&] { answer = MessageBox(dialog, "Over the dialog.", "Caption", MB_OKCANCEL); });
    step([this] {
        EXPECT_EQ(GetActiveWindow(), box());
        EXPECT_FALSE(IsWindowEnabled(dialog));
        input::click(GetDlgItem(box(), IDCANCEL));
    });
    step([this] {
        EXPECT_EQ(box(), 0);
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        EXPECT_EQ(GetFocus(), item(id_name));
        EndDialog(dialog, 0);
    });
    run(test_dialog);
    EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(MessageBoxDialogTest, QuitEndsTheBoxWithNoAnswerAndReachesTheOuterLoop)
{
    step([] { PostQuitMessage(3); });
    EXPECT_EQ(show(MB_YESNO), 0);
    EXPECT_EQ(box(), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg {};
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
