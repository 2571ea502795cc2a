// A core window's title as X clients read it from the X window that shows
// it: the program's characters (1252) in UTF-8 in _NET_WM_NAME, and in
// WM_NAME and WM_ICON_NAME Latin-1, or compound text for a character that
// Latin-1 lacks. A title changed while the window shows changes them all.
#include <gtest/gtest.h>

#include <string>

// After GoogleTest, whose own None the macro of Xlib would replace.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "temp_home.h"
#include "win16.h"
#include "x11/dialog_window.h"
#include "xvfb_server.h"

namespace {

using namespace testing_support;

std::string utf8_property(::Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    const Atom utf8 = XInternAtom(fl_display, "UTF8_STRING", False);
    if (XGetWindowProperty(fl_display, window, XInternAtom(fl_display, name, False), 0, 1024, False, utf8, &type,
                           &format, &count, &remaining, &data) == Success && data && type == utf8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

// A text property's encoding and its text in UTF-8.
struct Names {
    std::string encoding;
    std::string bytes;
    std::string utf8;
};

Names text_property(::Window window, Atom property)
{
    Names names;
    XTextProperty text {};
    if (!XGetTextProperty(fl_display, window, &text, property))
        return names;
    char* encoding = XGetAtomName(fl_display, text.encoding);
    names.encoding = encoding;
    XFree(encoding);
    names.bytes.assign(reinterpret_cast<const char*>(text.value), text.nitems);
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(fl_display, &text, &list, &count) >= Success && count == 1)
        names.utf8 = list[0];
    if (list)
        XFreeStringList(list);
    XFree(text.value);
    return names;
}

TEST(WindowTitle, ReachesXInTheEncodingOfEachProperty)
{
    TempHome home;
    XvfbServer server(320, 240);
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Titled";
    ASSERT_TRUE(RegisterClass(&wc));
    const HWND core_window = CreateWindow("Titled", "Caf\xE9", WS_POPUP | WS_CAPTION, 20, 20, 120, 60, 0, 0, 0, nullptr);
    fl_open_display(XOpenDisplay(server.display().c_str()));
    {
        win16::DialogWindow window(core_window, 0);
        const struct {
            const char* title;     // 1252
            const char* utf8;
            const char* encoding;  // of WM_NAME
            const char* bytes;     // of WM_NAME
        } cases[] = {
            {"Caf\xE9", "Caf\xC3\xA9", "STRING", "Caf\xE9"},  // as shown first
            {"\xC9t\xE9", "\xC3\x89t\xC3\xA9", "STRING", "\xC9t\xE9"},
            // The euro sign and curly quotes are in 1252 but not in Latin-1.
            {"\x80 5 \x93q\x94", "\xE2\x82\xAC 5 \xE2\x80\x9Cq\xE2\x80\x9D", "COMPOUND_TEXT", nullptr},
            {"Tapestro", "Tapestro", "STRING", "Tapestro"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.utf8);
            SetWindowText(core_window, c.title);
            window.update();
            Fl::wait(0.01);
            const ::Window xid = fl_xid(&window);
            EXPECT_EQ(utf8_property(xid, "_NET_WM_NAME"), c.utf8);
            for (const Atom property : {XA_WM_NAME, XA_WM_ICON_NAME}) {
                const Names names = text_property(xid, property);
                EXPECT_EQ(names.encoding, c.encoding);
                if (c.bytes) {
                    EXPECT_EQ(names.bytes, c.bytes);
                }
                EXPECT_EQ(names.utf8, c.utf8);
            }
        }
    }
    fl_close_display();
    DestroyWindow(core_window);
    UnregisterClass("Titled", 0);
}

}  // namespace
