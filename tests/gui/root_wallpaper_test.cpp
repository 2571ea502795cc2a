// The wallpaper on the root window of a virtual display: its pixels, read
// back from the pixmap _XROOTPMAP_ID names and from the root window, and the
// hand-over with other setters, which must leave no pixmap behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// After GoogleTest, whose own None the macro of Xlib would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include "bmp_fixture.h"
#include "temp_home.h"
#include "x11/root_wallpaper.h"
#include "xvfb_server.h"

namespace {

using namespace testing_support;

constexpr int screen_width = 400;
constexpr int screen_height = 300;
constexpr std::uint32_t teal = 0x008080;

struct Rect {
    int x, y, width, height;
};

// No two neighbouring pixels alike, so a shift by one shows.
std::uint32_t pattern(int x, int y)
{
    return static_cast<std::uint32_t>((x * 37 % 256) << 16 | (y * 53 % 256) << 8 | ((x ^ y) & 0xff));
}

PictureOf pattern_picture(int width, int height)
{
    win16::Image image {width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(pattern(x, y));
    return PictureOf(image);
}

// The test's own connection to the display the XvfbServer set.
class Connection {
public:
    Connection() : m_display(XOpenDisplay(nullptr)) { EXPECT_NE(m_display, nullptr); }
    ~Connection() { XCloseDisplay(m_display); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return m_display; }
    Window root() const { return DefaultRootWindow(m_display); }

    Pixmap property(const char* name) const
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, remaining = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_display, root(), XInternAtom(m_display, name, False), 0, 1, False, XA_PIXMAP, &type,
                           &format, &items, &remaining, &data);
        const Pixmap pixmap = items == 1 ? *reinterpret_cast<Pixmap*>(data) : None;
        if (data)
            XFree(data);
        return pixmap;
    }
    Pixmap root_pixmap() const { return property("_XROOTPMAP_ID"); }

    // XGetGeometry on a freed pixmap fails with BadDrawable, which the
    // handler swallows.
    bool exists(Pixmap pixmap) const
    {
        XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        Window root_return = None;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        const Status found = XGetGeometry(m_display, pixmap, &root_return, &x, &y, &width, &height, &border, &depth);
        XSetErrorHandler(previous);
        return found != 0;
    }

    // The whole screen's pixels of a drawable, 0x00RRGGBB, rows top-down.
    std::vector<std::uint32_t> pixels(Drawable drawable) const
    {
        std::vector<std::uint32_t> out;
        XImage* image = XGetImage(m_display, drawable, 0, 0, screen_width, screen_height, AllPlanes, ZPixmap);
        if (!image)
            return out;
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x)
                out.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffff));
        XDestroyImage(image);
        return out;
    }

    // Replaces the server's monitors with these; the first takes the one
    // output, so no monitor of the whole screen is left beside them.
    void define_monitors(const std::vector<Rect>& monitors) const
    {
        XRRScreenResources* resources = XRRGetScreenResources(m_display, root());
        ASSERT_NE(resources, nullptr);
        ASSERT_GE(resources->noutput, 1);
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            XRRMonitorInfo* info = XRRAllocateMonitor(m_display, i == 0 ? 1 : 0);
            info->name = XInternAtom(m_display, ("TEST-" + std::to_string(i)).c_str(), False);
            info->x = monitors[i].x;
            info->y = monitors[i].y;
            info->width = monitors[i].width;
            info->height = monitors[i].height;
            info->mwidth = monitors[i].width / 4;
            info->mheight = monitors[i].height / 4;
            if (i == 0)
                info->outputs[0] = resources->outputs[0];
            XRRSetMonitor(m_display, root(), info);
            XRRFreeMonitors(info);
        }
        XRRFreeScreenResources(resources);
        int count = 0;
        XRRMonitorInfo* active = XRRGetMonitors(m_display, root(), True, &count);
        XRRFreeMonitors(active);
        ASSERT_EQ(count, static_cast<int>(monitors.size()));
    }

private:
    Display* m_display;
};

struct Case {
    bool tiled;
    int width, height;
    std::vector<Rect> monitors;  // none: the screen is one
};

// What the screen should show: the pattern repeated from the top left, or
// centred on each monitor over teal, its middle when it is larger.
std::uint32_t expected_at(const Case& c, int x, int y)
{
    if (c.tiled)
        return pattern(x % c.width, y % c.height);
    const std::vector<Rect> monitors = c.monitors.empty() ? std::vector<Rect> {{0, 0, screen_width, screen_height}} : c.monitors;
    for (const Rect& m : monitors) {
        if (x < m.x || x >= m.x + m.width || y < m.y || y >= m.y + m.height)
            continue;
        const int ix = x - (m.x + (m.width - c.width) / 2);
        const int iy = y - (m.y + (m.height - c.height) / 2);
        return ix >= 0 && ix < c.width && iy >= 0 && iy < c.height ? pattern(ix, iy) : teal;
    }
    return teal;
}

// Names the first wrong pixel and how many there are.
testing::AssertionResult shows(const Case& c, const std::vector<std::uint32_t>& pixels)
{
    if (pixels.size() != static_cast<std::size_t>(screen_width) * screen_height)
        return testing::AssertionFailure() << "could not read the pixels";
    int wrong = 0;
    std::string first;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            const std::uint32_t got = pixels[static_cast<std::size_t>(y) * screen_width + x];
            const std::uint32_t want = expected_at(c, x, y);
            if (got != want && wrong++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(got)
                        + ", not " + std::to_string(want);
        }
    if (wrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels wrong, first " << first;
}

TEST(RootWallpaper, PixelsOfThePixmapAndTheRootWindow)
{
    const std::vector<Rect> two_monitors = {{0, 0, 240, screen_height}, {240, 0, 160, screen_height}};
    const Case cases[] = {
        /* 0 */ {false, 37, 23, {}},
        /* 1 */ {true, 37, 23, {}},
        /* 2 */ {false, 500, 332, {}},  // larger than the screen: its middle
        /* 3 */ {true, 500, 332, {}},
        /* 4 */ {false, 37, 23, two_monitors},
        /* 5 */ {false, 200, 100, two_monitors},  // larger than the second monitor only
        /* 6 */ {true, 37, 23, two_monitors},  // tiles ignore monitors
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const Case& c = cases[row];
        TempHome home;
        XvfbServer server(screen_width, screen_height);
        Connection x;
        if (!c.monitors.empty())
            x.define_monitors(c.monitors);
        ASSERT_TRUE(win16::set_root_wallpaper(pattern_picture(c.width, c.height), c.tiled, teal));
        const Pixmap pixmap = x.root_pixmap();
        ASSERT_NE(pixmap, None);
        EXPECT_EQ(x.property("ESETROOT_PMAP_ID"), pixmap);
        EXPECT_TRUE(shows(c, x.pixels(pixmap)));
        EXPECT_TRUE(shows(c, x.pixels(x.root())));
    }
}

TEST(RootWallpaper, HandOverWithOtherSettersLeaksNoPixmap)
{
    TempHome home;
    XvfbServer server(screen_width, screen_height);
    Connection x;
    const std::string other = home.write_file("other.bmp", solid_bmp(50, 40, 0x123456)).string();
    const PictureOf ours = pattern_picture(37, 23);
    const std::uint32_t centre = expected_at({false, 37, 23, {}}, screen_width / 2, screen_height / 2);
    const auto centre_of_root = [&] { return x.pixels(x.root())[screen_height / 2 * screen_width + screen_width / 2]; };

    std::vector<Pixmap> earlier;
    const std::vector<std::vector<std::string>> setters = {
        {"/usr/bin/hsetroot", "-center", other},
        {"/usr/bin/feh", "--no-fehbg", "--bg-center", other},
        {"/usr/bin/hsetroot", "-center", other},
    };
    ASSERT_TRUE(win16::set_root_wallpaper(ours, false, teal));
    for (const std::vector<std::string>& setter : setters) {
        SCOPED_TRACE(setter[0]);
        const Pixmap mine = x.root_pixmap();
        earlier.push_back(mine);
        ASSERT_EQ(run_process(setter).exit_code, 0);
        const Pixmap theirs = x.root_pixmap();
        ASSERT_NE(theirs, mine);
        EXPECT_EQ(centre_of_root(), 0x123456u);
        EXPECT_FALSE(x.exists(mine)) << "the other setter should have freed ours";

        ASSERT_TRUE(win16::set_root_wallpaper(ours, false, teal));
        EXPECT_FALSE(x.exists(theirs)) << "ours should have freed the other setter's";
        EXPECT_EQ(centre_of_root(), centre);
    }
    // Changes of our own in a row free each other's pixmaps too.
    earlier.push_back(x.root_pixmap());
    ASSERT_TRUE(win16::set_root_wallpaper(ours, true, teal));
    for (const Pixmap pixmap : earlier)
        EXPECT_FALSE(x.exists(pixmap)) << pixmap;
    EXPECT_TRUE(x.exists(x.root_pixmap()));
}

// A pixmap id left in the properties by a setter whose resources are long
// gone: freeing it fails on the server, and the change goes on.
TEST(RootWallpaper, StalePixmapIdInTheProperties)
{
    TempHome home;
    XvfbServer server(screen_width, screen_height);
    Connection x;
    const Pixmap stale = 0x0bad0001;
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"})
        XChangeProperty(x.display(), x.root(), XInternAtom(x.display(), name, False), XA_PIXMAP, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&stale), 1);
    XSync(x.display(), False);
    ASSERT_TRUE(win16::set_root_wallpaper(pattern_picture(37, 23), true, teal));
    EXPECT_TRUE(shows({true, 37, 23, {}}, x.pixels(x.root())));
}

TEST(RootWallpaper, FalseWithoutADisplay)
{
    TempHome home;  // no DISPLAY
    EXPECT_FALSE(win16::set_root_wallpaper(pattern_picture(2, 2), false, teal));
}

}  // namespace
