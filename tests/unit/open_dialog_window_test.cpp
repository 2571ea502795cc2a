// The Open dialog as a dialog, driven by clicks and keys over a small tree
// of files in the DOS view, and reached through GetOpenFileName as a front
// end that shows it reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commdlg/open_dialog.h"
#include "dos_tree.h"
#include "scripted_front_end.h"
#include "kernel/clock.h"
#include "look/paint_window.h"
#include "look_checks.h"
#include "look_shots.h"
#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/input.h"
#include "user/window_table.h"

namespace {

namespace input = win16::input;
using namespace win16::commdlg;
using Lines = std::vector<std::string>;

// The bitmaps of the tree, as the dialog lists them: hidden and system
// entries left out, sorted without regard to case.
const Lines kBitmaps = {"a.bmp",   "ab.bmp",  "a~1.bmp",      "link.bmp",
                        "moon.bmp", "sun.bmp", "sunset~1.bmp", "sunset~2.bmp"};
// Tests pick lines by index: here 0 is [..] and 3 is [sub], and in kBitmaps 4 is moon.bmp and 5 is
// sun.bmp. A new entry in the tree can shift them.
const Lines kPicsDirectories = {"[..]", "[album]", "[myalbu~1]", "[sub]"};

// A front end that shows the Open dialog as a dialog and otherwise is the
// scripted headless one.
class OpenFrontEnd final : public win16::Driver {
public:
    // Only a reference is kept, so the scripted front end must outlive this one. Waits are passed
    // on to it because that is where the scripted events are played.
    explicit OpenFrontEnd(testing_support::ScriptedFrontEnd& inner) : m_inner(inner) { }
    void wait(int timeout_ms, std::span<pollfd> fds) override { m_inner.wait(timeout_ms, fds); }
    std::optional<std::string> open_file(const win16::OpenFileRequest& request, win16::ModalLoop&) override
    {
        return run_open_dialog(request);
    }

private:
    testing_support::ScriptedFrontEnd& m_inner;
};

// A test first queues the user's actions as steps and then calls run(), which blocks until the
// dialog closes. The steps are played while the dialog waits, so one queued after run() would come
// too late, and a script that never closes the dialog would leave run() waiting.
class OpenDialogWindowTest : public ::testing::Test {
protected:
    OpenDialogWindowTest()
    {
        win16::install_clock(&clock);
        win16::install_driver(&front_end);
        request.directory = "C:\\PICS";
        request.name = "*.bmp";
        request.filters = {{"Bitmap Files (*.BMP)", "*.bmp"}, {"All Files (*.*)", "*.*"}};
    }
    ~OpenDialogWindowTest() override
    {
        MSG msg;
        // Messages left over, such as a WM_QUIT after a failed test, must not reach the next test.
        // The queue is emptied while the driver and clock are still installed, and both are
        // removed before the members they point to are destroyed.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        }
        win16::install_driver(nullptr);
        win16::install_clock(nullptr);
    }

    std::optional<std::string> run() { return run_open_dialog(request); }
    void step(std::function<void()> action) { scripted.script_event(0, std::move(action)); }

    // This and the helpers below are static and look the dialog up anew on each call, so the
    // lambdas need no this and never hold a stale handle. The result is 0 when no dialog is open.
    static HWND dialog() { return win16::find_local_top_level(win16::dialog_class_name, nullptr); }
    static HWND item(int id) { return GetDlgItem(dialog(), id); }
    static std::string text(int id)
    {
        char buffer[128];
        GetDlgItemText(dialog(), id, buffer, sizeof buffer);
        return buffer;
    }
    static Lines lines(int id)
    {
        // The file types and drives are combo boxes, the files and directories list boxes; each
        // kind answers only its own messages.
        const bool combo = id == open_types_id || id == open_drives_id;
        Lines found;
        const LRESULT count = SendDlgItemMessage(dialog(), id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // Neither message takes a buffer length, so a line must fit in 255 characters and its
            // terminator. Drive lines contain host paths and are the longest.
            char buffer[256];
            SendDlgItemMessage(dialog(), id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(buffer));
            found.push_back(buffer);
        }
        return found;
    }
    static POINT line_point(int id, int index)
    {
        // The point is relative to the first visible line. With top 2 and index 5 it lies three
        // line heights below items_top, then 4 pixels into the line. The line must be in view, as
        // nothing scrolls to it.
        const int top = static_cast<int>(SendDlgItemMessage(dialog(), id, LB_GETTOPINDEX, 0, 0));
        return POINT {10, win16::list_box_parts(item(id)).items_top + (index - top) * win16::list_box_item_height + 4};
    }
    // The user's actions, each once the one before has been handled.
    void type_name(std::string typed)
    {
        // The text is captured by value because the step runs long after this function has
        // returned. The selection from 0 to 0xFFFF covers the whole field, so the first character
        // typed replaces the old name.
        step([typed] {
            SetFocus(item(open_name_id));
            SendMessage(item(open_name_id), EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
            input::type_text(typed);
        });
    }
    void press(int key, unsigned modifiers = input::no_modifier)
    {
        step([=] { input::press_key(key, modifiers); });
    }
    void click_line(int id, int index)
    {
        // The point is worked out inside the step, not when it is queued: only then does the
        // dialog exist and its scroll position count.
        step([=] { input::click(item(id), line_point(id, index)); });
    }
    void double_click_line(int id, int index)
    {
        step([=] { input::double_click(item(id), line_point(id, index)); });
    }
    void focus(int id)
    {
        // Key presses name no control, so a test sets the focus first to say which one gets them.
        step([=] { SetFocus(item(id)); });
    }

    testing_support::DosTree tree;
    // The order of these members matters: the scripted front end is built on the clock, and
    // front_end on the scripted one. Destruction runs the other way round.
    win16::FakeClock clock {5000};
    testing_support::ScriptedFrontEnd scripted {clock};
    OpenFrontEnd front_end {scripted};
    win16::OpenFileRequest request;
};

TEST_F(OpenDialogWindowTest, OpensOnTheDirectoryWithThePatternsFilesAndTheDrives)
{
    tree.write_file(".config/tapestro/DRIVES.INI", "[Drives]\nD=" + (tree.home() / "disk").string() + "\n");
    std::filesystem::create_directory(tree.home() / "disk");
    step([] {
        const win16::Window& window = *win16::find_window(dialog());
        EXPECT_EQ(window.title, "Open");
        EXPECT_TRUE(window.visible);
        // The centre is that of a 640 by 480 screen; the tolerance of 2 allows for odd sizes and
        // rounding.
        EXPECT_NEAR(window.x + window.width / 2, 320, 2) << "centred on the screen";
        EXPECT_NEAR(window.y + window.height / 2, 240, 2);
        EXPECT_EQ(text(open_name_id), "*.bmp");
        EXPECT_EQ(GetFocus(), item(open_name_id));
        // The low word is the start of the selection and the high word its end: 0 to 5 is all of
        // "*.bmp".
        EXPECT_EQ(SendMessage(item(open_name_id), EM_GETSEL, 0, 0), MAKELONG(0, 5)) << "the name is selected";
        EXPECT_EQ(lines(open_files_id), kBitmaps);
        EXPECT_EQ(text(open_directory_id), "c:\\pics");
        EXPECT_EQ(lines(open_directories_id), kPicsDirectories);
        // The outer parentheses are needed because the macro would otherwise split its arguments
        // at the comma between the braces.
        EXPECT_EQ(lines(open_types_id), (Lines {"Bitmap Files (*.BMP)", "All Files (*.*)"}));
        EXPECT_EQ(SendMessage(item(open_types_id), CB_GETCURSEL, 0, 0), 0);
        const Lines drives = lines(open_drives_id);
        // A failed ASSERT leaves only this lambda. It guards the indexing below, and the queued
        // Escape still closes the dialog.
        ASSERT_EQ(drives.size(), 3u);
        EXPECT_EQ(drives[0].substr(0, 3), "c: ");
        EXPECT_EQ(drives[1].substr(0, 3), "d: ");
        EXPECT_EQ(drives[2], "z: /");
        EXPECT_EQ(SendMessage(item(open_drives_id), CB_GETCURSEL, 0, 0), 0);
        // OK and Cancel are its only buttons.
        int buttons = 0;
        for (HWND control : win16::find_dialog(dialog())->items)
            buttons += win16::find_window(control)->class_name == "Button";
        EXPECT_EQ(buttons, 2);
    });
    // The key is queued before run() starts and is what ends the dialog; Escape yields no file.
    press(VK_ESCAPE);
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(dialog(), 0);
}

// Painted at its template's size, every label of the dialog shows whole.
TEST_F(OpenDialogWindowTest, EveryLabelShowsWholeInsideItsControl)
{
    step([] {
        // Painting needs the live window, so it happens in a step. The picture is saved before the
        // check, which leaves it to look at when a label fails.
        const win16::Image image = win16::look::paint_window(dialog());
        testing_support::save_shot(image, "open_dialog");
        testing_support::expect_labels_inside(image, dialog());
    });
    press(VK_ESCAPE);
    EXPECT_EQ(run(), std::nullopt);
}

TEST_F(OpenDialogWindowTest, AClickNamesAFileAndOkChoosesIt)
{
    request.title = "Wallpaper Bitmap";
    click_line(open_files_id, 4);
    // A single click only copies the name into the field and leaves the dialog open. The OK click
    // then joins that name, in the list's lower case, to the directory as the request spelled it.
    step([] {
        EXPECT_EQ(text(open_name_id), "moon.bmp");
        EXPECT_EQ(win16::find_window(dialog())->title, "Wallpaper Bitmap");
        input::click(item(IDOK));
    });
    EXPECT_EQ(run(), "C:\\PICS\\moon.bmp");
}

TEST_F(OpenDialogWindowTest, ADoubleClickOnAFileChoosesIt)
{
    // No OK follows: the double click alone must end the dialog, or run() would not return.
    double_click_line(open_files_id, 5);
    EXPECT_EQ(run(), "C:\\PICS\\sun.bmp");
}

TEST_F(OpenDialogWindowTest, DirectoriesOpenByDoubleClickByEnterInTheirListAndByName)
{
    double_click_line(open_directories_id, 3);
    step([] {
        EXPECT_EQ(text(open_directory_id), "c:\\pics\\sub");
        EXPECT_EQ(lines(open_files_id), (Lines {"deep.bmp"}));
        EXPECT_EQ(lines(open_directories_id), (Lines {"[..]"}));
    });
    // In the subdirectory [..] is the only line, so index 0 leads back up.
    double_click_line(open_directories_id, 0);
    step([] { EXPECT_EQ(text(open_directory_id), "c:\\pics"); });
    // Enter with a directory chosen in its list opens it.
    focus(open_directories_id);
    // End moves to the last line, which is [sub]. Enter must then open that directory, although in
    // the name field the same key accepts a file.
    press(VK_END);
    press(VK_RETURN);
    step([] { EXPECT_EQ(text(open_directory_id), "c:\\pics\\sub"); });
    // A directory's name typed and OK'd opens it, and the pattern comes back.
    type_name("..");
    // The typed ".." is taken as a directory, so it must neither end the dialog nor stay in the
    // field as a pattern.
    press(VK_RETURN);
    step([] {
        EXPECT_EQ(text(open_directory_id), "c:\\pics");
        EXPECT_EQ(text(open_name_id), "*.bmp");
        EXPECT_EQ(lines(open_files_id), kBitmaps);
    });
    type_name("c:\\pics\\album");
    press(VK_RETURN);
    step([] { EXPECT_EQ(text(open_directory_id), "c:\\pics\\album"); });
    step([] { input::click(item(IDCANCEL)); });
    EXPECT_EQ(run(), std::nullopt);
}

TEST_F(OpenDialogWindowTest, PatternsTypesAndDrivesListAnew)
{
    tree.write_file("disk/FLOPPY.BMP", "BM");
    tree.write_file(".config/tapestro/DRIVES.INI", "[Drives]\nD=" + (tree.home() / "disk").string() + "\n");
    type_name("*.txt");
    press(VK_RETURN);
    step([] {
        ASSERT_NE(dialog(), 0) << "a pattern does not end the dialog";
        EXPECT_EQ(lines(open_files_id), (Lines {"notes.txt"}));
        EXPECT_EQ(text(open_name_id), "*.txt");
    });
    // "All Files" from the keyboard.
    focus(open_types_id);
    // Down moves from the first filter to the second, and the lists must follow at once, without
    // Enter or OK.
    press(VK_DOWN);
    step([] {
        EXPECT_EQ(text(open_name_id), "*.*");
        const Lines files = lines(open_files_id);
        // The two extra files are notes.txt and readme; the second shows that *.* also matches a
        // name without an extension.
        EXPECT_EQ(files.size(), kBitmaps.size() + 2);
        EXPECT_NE(std::find(files.begin(), files.end(), "readme"), files.end());
    });
    // A pattern with a directory goes there.
    type_name("c:\\pics\\sub\\*.b?p");
    press(VK_RETURN);
    step([] {
        // The typed text is split at its last backslash: the front becomes the directory and
        // "*.b?p" stays as the pattern, its question mark standing for the m of deep.bmp.
        EXPECT_EQ(text(open_directory_id), "c:\\pics\\sub");
        EXPECT_EQ(text(open_name_id), "*.b?p");
        EXPECT_EQ(lines(open_files_id), (Lines {"deep.bmp"}));
    });
    // Drive D: opens at its root: no way up.
    focus(open_drives_id);
    press(VK_DOWN);
    step([] {
        EXPECT_EQ(text(open_directory_id), "d:\\");
        EXPECT_EQ(lines(open_files_id), (Lines {"floppy.bmp"}));
        EXPECT_EQ(lines(open_directories_id), Lines {});
    });
    double_click_line(open_files_id, 0);
    // The root already ends in a backslash, so joining the name must not add another.
    EXPECT_EQ(run(), "D:\\floppy.bmp");
}

TEST_F(OpenDialogWindowTest, HostNamesShowIn1252)
{
    // Host names are UTF-8, where an accented e takes two bytes; in the dialog it is the single
    // byte E9, or C9 as a capital. The snowman in the second name has no place in 1252.
    tree.write_file("\xc3\x89t\xc3\xa9/\xc3\xa9t\xc3\xa9 photo.bmp", "BM");
    tree.write_file("\xc3\x89t\xc3\xa9/\xe2\x98\x83.bmp", "BM");
    std::filesystem::create_directory(tree.home() / "disque \xc3\xa9");
    tree.write_file(".config/tapestro/DRIVES.INI", "[Drives]\nD=" + (tree.home() / "disque \xc3\xa9").string() + "\n");
    request.directory = "C:\\\xc9T\xc9";
    step([] {
        EXPECT_EQ(text(open_directory_id), "c:\\\xe9t\xe9");
        // The snowman becomes an underscore. The other name has a blank and is too long for 8.3,
        // so the blank is dropped and six characters are kept before ~1.
        EXPECT_EQ(lines(open_files_id), (Lines {"_~1.bmp", "\xe9t\xe9pho~1.bmp"}));
        const Lines drives = lines(open_drives_id);
        ASSERT_EQ(drives.size(), 3u);
        EXPECT_TRUE(drives[1].ends_with("/disque \xe9")) << drives[1];
    });
    double_click_line(open_files_id, 1);
    EXPECT_EQ(run(), "C:\\\xc9T\xc9\\\xe9t\xe9pho~1.bmp");
}

// The rows show that no extension is added at this stage, that blanks around a name are dropped,
// and that a full path is taken as typed without the dialog's directory.
struct NameCase {
    const char* typed;
    const char* chosen;
};

// A name is joined to the dialog's directory; whether it exists is for
// GetOpenFileName to check.
const NameCase kNames[] = {
    /* 0 */ {"sun", "C:\\PICS\\sun"},
    /* 1 */ {"  moon.bmp ", "C:\\PICS\\moon.bmp"},
    /* 2 */ {"sub\\deep.bmp", "C:\\PICS\\sub\\deep.bmp"},
    /* 3 */ {"C:\\PICS\\SUB\\DEEP.BMP", "C:\\PICS\\SUB\\DEEP.BMP"},
    /* 4 */ {"missing.bmp", "C:\\PICS\\missing.bmp"},
};

TEST_F(OpenDialogWindowTest, ANameIsChosenInTheDialogsDirectory)
{
    // Each row is a complete run of the dialog, with its typing queued before run() opens it.
    for (std::size_t row = 0; row < std::size(kNames); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        type_name(kNames[row].typed);
        press(VK_RETURN);
        EXPECT_EQ(run(), kNames[row].chosen);
    }
    // An empty name chooses nothing.
    type_name("");
    press(VK_RETURN);
    step([] { EXPECT_NE(dialog(), 0); });
    press(VK_ESCAPE);
    EXPECT_EQ(run(), std::nullopt);
}

// What Browse asks for, answered in the dialog: the core adds the default
// extension and checks that the file exists.
TEST_F(OpenDialogWindowTest, GetOpenFileNameTakesTheDialogsChoice)
{
    // The buffer serves both ways: it brings the starting pattern in and takes the chosen path
    // back.
    char file[128] = "*.bmp";
    OPENFILENAME ofn {};
    ofn.lStructSize = sizeof ofn;
    // Each description and pattern ends in a null and the whole list in one more, which here is
    // the literal's own terminator.
    ofn.lpstrFilter = "Bitmap Files (*.BMP)\0*.bmp\0";
    // Filters are counted from 1, so this is the first pair.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = "C:\\PICS\\SUB";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    ofn.lpstrDefExt = "BMP";
    step([] { EXPECT_EQ(lines(open_files_id), (Lines {"deep.bmp"})); });
    type_name("deep");
    press(VK_RETURN);
    ASSERT_TRUE(GetOpenFileName(&ofn));
    // The dialog alone would give "deep" without an extension. The default one is added
    // afterwards, and the path comes back in upper case.
    EXPECT_STREQ(file, "C:\\PICS\\SUB\\DEEP.BMP");
}

TEST_F(OpenDialogWindowTest, QuitEndsTheDialogWithNothingAndReachesTheOuterLoop)
{
    // The dialog's own loop meets the quit message first. It must close without a choice and post
    // the message again, exit code 4 included, or the program's main loop would never learn of it.
    step([] { PostQuitMessage(4); });
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(dialog(), 0);
    MSG msg {};
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 4u);
}

}  // namespace
