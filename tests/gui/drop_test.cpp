// Files dropped from another program over XDND on an FLTK window that shows
// a core window: refused while the core window does not take dropped files,
// WM_DROPFILES with their DOS paths once it does, and refused when none of
// the files can be used.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// After GoogleTest, whose own None the macro of Xlib would replace.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "kernel/dos_fs.h"
#include "process.h"
#include "temp_home.h"
#include "win16.h"
#include "x11/drop_target.h"
#include "xvfb_server.h"

namespace {

using namespace testing_support;

// An FLTK window that passes drops on to its core window first, as the
// desktop icon does.
class DropWindow : public Fl_Window {
public:
    DropWindow(HWND core_window, int x, int y) : Fl_Window(x, y, 64, 64), m_core_window(core_window) {}

    int handle(int event) override
    {
        if (const int handled = win16::handle_drop_event(m_core_window, event))
            return handled;
        return Fl_Window::handle(event);
    }

private:
    HWND m_core_window;
};

// Runs xdnd_source on (x, y) while FLTK handles the display, to its end.
ProcessResult drop(int x, int y, const std::vector<std::string>& files)
{
    std::vector<std::string> argv {XDND_SOURCE_BINARY, std::to_string(x), std::to_string(y)};
    argv.insert(argv.end(), files.begin(), files.end());
    BackgroundProcess source(argv);
    // It prints one line as it ends.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (source.output().find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
        Fl::wait(0.01);
    return source.wait();
}

bool is_viewable(Fl_Window& window)
{
    Fl::wait(0.01);
    XWindowAttributes attributes;
    return window.shown() && XGetWindowAttributes(fl_display, fl_xid(&window), &attributes)
        && attributes.map_state == IsViewable;
}

TEST(XdndDrop, ArrivesAsDosPathsOnlyWhileTheWindowAcceptsFiles)
{
    TempHome home;
    XvfbServer server(320, 240);
    const std::string sunset = home.write_file("pics/my sunset.bmp", "BM").string();
    const std::string summer = home.write_file("pics/\xc3\xa9t\xc3\xa9.bmp", "BM").string();
    const std::optional<std::string> sunset_dos = win16::dos::to_dos(sunset);
    const std::optional<std::string> summer_dos = win16::dos::to_dos(summer);
    ASSERT_TRUE(sunset_dos && summer_dos);
    EXPECT_TRUE(sunset_dos->starts_with("C:\\PICS\\") && summer_dos->starts_with("C:\\PICS\\"));

    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DropTarget";
    ASSERT_TRUE(RegisterClass(&wc));
    const HWND core_window = CreateWindow("DropTarget", "Drop", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 0, nullptr);

    fl_open_display(XOpenDisplay(server.display().c_str()));
    {
        DropWindow window(core_window, 100, 80);
        window.show();
        win16::announce_drop_target(window);
        ASSERT_TRUE(wait_until([&] { return is_viewable(window); }));
        const int x = 100 + 32, y = 80 + 32;
        MSG msg;

        ProcessResult result = drop(10, 10, {sunset});
        EXPECT_EQ(result.exit_code, 4) << result.output;

        result = drop(x, y, {sunset, summer});
        EXPECT_EQ(result.exit_code, 3) << result.output;
        EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));

        DragAcceptFiles(core_window, TRUE);
        result = drop(x, y, {sunset, summer});
        EXPECT_EQ(result.exit_code, 0) << result.output;
        ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.hwnd, core_window);
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_DROPFILES));
        const HDROP files = msg.wParam;
        ASSERT_EQ(DragQueryFile(files, 0xFFFF, nullptr, 0), 2u);
        char path[80];
        DragQueryFile(files, 0, path, sizeof path);
        EXPECT_EQ(path, *sunset_dos);
        DragQueryFile(files, 1, path, sizeof path);
        EXPECT_EQ(path, *summer_dos);
        DragFinish(files);
        EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));

        // A file without a DOS name (it does not exist) and a directory are
        // left out; with nothing left, nothing is posted and the source hears
        // that the drop was refused.
        result = drop(x, y, {"/nonexistent/x.bmp", (home.home() / "pics").string()});
        EXPECT_EQ(result.exit_code, 3) << result.output;
        EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
        result = drop(x, y, {"/nonexistent/x.bmp", sunset});
        EXPECT_EQ(result.exit_code, 0) << result.output;
        ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
        EXPECT_EQ(DragQueryFile(msg.wParam, 0xFFFF, nullptr, 0), 1u);
        DragFinish(msg.wParam);
    }
    fl_close_display();

    DestroyWindow(core_window);
    UnregisterClass("DropTarget", 0);
}

}  // namespace
