/*
 * Answers a test's questions about the screen by asking the X server afresh on each call, so
 * nothing but the connection is kept between calls. The waiting methods repeat the plain queries
 * windows_named and has_focus until a condition holds or time runs out. Queries that touch windows
 * or pixmaps owned by other clients hold an ErrorTrap, since these can vanish at any moment. The
 * root window's properties are read and written here too, while pointer and key input goes through
 * the separate xdotool program.
 */
#include "screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "process.h"
#include "x11/error_trap.h"

namespace testing_support {

// XOpenDisplay(nullptr) reads DISPLAY at this moment, so the variable must name a running server
// before a Screen is constructed.
Screen::Screen() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        throw std::runtime_error("cannot open the test's display");
}

Screen::~Screen() { XCloseDisplay(m_display); }

namespace {

// The window's WM_NAME; "" for none.
std::string name_of(Display* display, ::Window window)
{
    char* window_name = nullptr;
    // Xlib allocates the name, so it is copied into the string before XFree; a window without the
    // property leaves the pointer null.
    XFetchName(display, window, &window_name);
    std::string name = window_name ? window_name : "";
    if (window_name)
        XFree(window_name);
    return name;
}

}  // namespace

std::vector<win16::look::Rect> Screen::windows_named(const std::string& name)
{
    // The program makes and ends windows meanwhile: one that goes between
    // the listing and the questions about it fails them, and is passed over.
    const win16::ErrorTrap vanished_windows(m_display);
    std::vector<win16::look::Rect> found;
    const ::Window root = DefaultRootWindow(m_display);
    // A window manager's frames hold the windows a few levels down.
    const std::function<void(::Window, int)> search = [&](::Window window, int depth) {
        ::Window root_return = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        // Children of the root are searched at depth 0 and the recursion stops at depth 3, so four
        // levels are looked at. A window that matches is not searched further.
        if (!XQueryTree(m_display, window, &root_return, &parent, &children, &count))
            return;
        for (unsigned i = 0; i < count; ++i) {
            // A window without a name counts as named "".
            const bool named = name == name_of(m_display, children[i]);
            XWindowAttributes attributes;
            // IsViewable means that the window and its ancestors are all mapped, so skipping any
            // other window loses no visible descendant.
            if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            // A frame's own unnamed windows are no top-level windows.
            if (named && (depth == 0 || !name.empty())) {
                int x = 0;
                int y = 0;
                ::Window child = 0;
                // The attributes give a position relative to the parent, which inside a frame is
                // only the frame's border offset; translating the window's own 0,0 gives its place
                // on the screen.
                if (XTranslateCoordinates(m_display, children[i], root, 0, 0, &x, &y, &child))
                    found.push_back(win16::look::Rect {x, y, attributes.width, attributes.height});
            } else if (depth < 3) {
                search(children[i], depth + 1);
            }
        }
        if (children)
            XFree(children);
    };
    search(root, 0);
    return found;
}

std::optional<win16::look::Rect> Screen::wait_for_window(const std::string& name, std::size_t count,
                                                         std::chrono::milliseconds timeout)
{
    if (!wait_until([&] { return windows_named(name).size() >= count; }, timeout))
        return std::nullopt;
    // Give the window a moment to paint what it shows.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Listed again after the pause, since the window may have moved or gone meanwhile; an empty
    // list gives nullopt.
    const std::vector<win16::look::Rect> found = windows_named(name);
    return found.empty() ? std::nullopt : std::optional(found.back());
}

bool Screen::has_focus(const std::string& name)
{
    const win16::ErrorTrap vanished_windows(m_display);
    ::Window window = 0;
    int revert_to = 0;
    // The answer may be None or PointerRoot, which are constants and not windows, so the loop
    // tests for both before it asks for a name.
    XGetInputFocus(m_display, &window, &revert_to);
    // The focus may sit on the named window or on one inside it.
    while (window != None && window != PointerRoot && window != DefaultRootWindow(m_display)) {
        if (name_of(m_display, window) == name)
            return true;
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        // Climbs one level at a time; reaching the root ends the search with false.
        window = parent;
    }
    return false;
}

bool Screen::wait_for_focus(const std::string& name, std::chrono::milliseconds timeout)
{
    return wait_until([&] { return has_focus(name); }, timeout);
}

bool Screen::window_gone(const std::string& name, std::size_t count, std::chrono::milliseconds timeout)
{
    // With count 1 this waits until none is left, with count 2 until at most one is.
    return wait_until([&] { return windows_named(name).size() < count; }, timeout);
}

win16::Image Screen::capture(const win16::look::Rect& rect)
{
    XSync(m_display, False);
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), rect.x, rect.y,
                              static_cast<unsigned>(rect.width), static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    // If the image can't be had, the result keeps its width and height but has no pixels.
    win16::Image captured {rect.width, rect.height, {}};
    if (!image)
        return captured;
    // Row by row from the top, so pixel x, y lands at index y * width + x: in a 320 wide capture,
    // 160, 120 is at 38560. The mask clears everything above the 24 colour bits.
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
            captured.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return captured;
}

void Screen::name_wm_check_window(unsigned long window)
{
    // Xlib takes format 32 data as an array of longs, whatever their size, which is why the
    // address of an unsigned long can be passed.
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window root = DefaultRootWindow(m_display);
    if (window)
        XChangeProperty(m_display, root, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&window), 1);
    else
        XDeleteProperty(m_display, root, check);
    // Waits until the server has handled the change, so that a program started next finds it.
    XSync(m_display, False);
}

unsigned long Screen::gone_check_window()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        throw std::runtime_error("no display");
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display, window, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&window), 1);
    // Closing the connection makes the server destroy the window, which leaves its id naming
    // nothing. Its property, pointing at itself, goes with it.
    XCloseDisplay(display);
    return window;
}

unsigned long Screen::root_pixmap()
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long pixmap = 0;
    // A property of another type still returns Success but with no items, so the count is checked
    // before the data is read as a long.
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, "_XROOTPMAP_ID", False), 0, 1,
                           False, XA_PIXMAP, &type, &format, &items, &after, &data) == Success &&
        data && items == 1)
        pixmap = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pixmap;
}

bool Screen::pixmap_exists(unsigned long pixmap)
{
    // A missing pixmap makes XGetGeometry fail with BadDrawable.
    const win16::ErrorTrap missing(m_display);
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    // The call waits for the server's reply, so an error has arrived by the time the trap is
    // asked; the values themselves are not used.
    XGetGeometry(m_display, pixmap, &root, &x, &y, &width, &height, &border, &depth);
    return !missing.failed();
}

bool xdotool(const std::string& arguments)
{
    // The arguments are split at white space and no shell sees them, so quotes don't group words:
    // "key --delay 60 w" becomes four arguments after the program's path.
    std::vector<std::string> argv {"/usr/bin/xdotool"};
    std::istringstream words(arguments);
    for (std::string word; words >> word;)
        argv.push_back(word);
    return run_process(argv).exit_code == 0;
}

}  // namespace testing_support
