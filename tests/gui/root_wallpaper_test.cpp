// The wallpaper on the root window of a virtual display: its pixels, read
// back from the pixmap _XROOTPMAP_ID names and from the root window, and the
// hand-over with other setters, which must leave no pixmap behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// After GoogleTest, whose own None the macro of Xlib would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include "bmp_fixture.h"
#include "gdi/picture_readers.h"
#include "magick_image.h"
#include "pictures/jpeg_png_readers.h"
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

using enum win16::WallpaperPlacement;

struct Case {
    win16::WallpaperPlacement placement;  // centred or tiled
    int width, height;
    std::vector<Rect> monitors;  // none: the screen is one
};

// What the screen should show: the pattern repeated from the top left, or
// centred on each monitor over teal, its middle when it is larger.
std::uint32_t expected_at(const Case& c, int x, int y)
{
    if (c.placement == tiled)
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

// What the screen should show at (x, y); nothing where any colour will do.
using Expected = std::function<std::optional<std::uint32_t>(int x, int y)>;

// Whether each component of two colours differs by at most tolerance.
bool near(std::uint32_t a, std::uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

// Names the first wrong pixel and how many there are.
testing::AssertionResult shows(const Expected& expected, const std::vector<std::uint32_t>& pixels, int tolerance = 0)
{
    if (pixels.size() != static_cast<std::size_t>(screen_width) * screen_height)
        return testing::AssertionFailure() << "could not read the pixels";
    int wrong = 0;
    std::string first;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            const std::uint32_t got = pixels[static_cast<std::size_t>(y) * screen_width + x];
            const std::optional<std::uint32_t> want = expected(x, y);
            if (want && !near(got, *want, tolerance) && wrong++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(got)
                        + ", not " + std::to_string(*want);
        }
    if (wrong == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels wrong, first " << first;
}

testing::AssertionResult shows(const Case& c, const std::vector<std::uint32_t>& pixels)
{
    return shows([&](int x, int y) { return std::optional(expected_at(c, x, y)); }, pixels);
}

// A virtual display of the test's size, in a home of its own, with these
// monitors (none: the screen is one).
struct VirtualScreen {
    explicit VirtualScreen(const std::vector<Rect>& monitors)
    {
        if (!monitors.empty())
            x.define_monitors(monitors);
    }
    TempHome home;
    XvfbServer server {screen_width, screen_height};
    Connection x;
};

TEST(RootWallpaper, PixelsOfThePixmapAndTheRootWindow)
{
    const std::vector<Rect> two_monitors = {{0, 0, 240, screen_height}, {240, 0, 160, screen_height}};
    const Case cases[] = {
        /* 0 */ {centred, 37, 23, {}},
        /* 1 */ {tiled, 37, 23, {}},
        /* 2 */ {centred, 500, 332, {}},  // larger than the screen: its middle
        /* 3 */ {tiled, 500, 332, {}},
        /* 4 */ {centred, 37, 23, two_monitors},
        /* 5 */ {centred, 200, 100, two_monitors},  // larger than the second monitor only
        /* 6 */ {tiled, 37, 23, two_monitors},  // tiles ignore monitors
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const Case& c = cases[row];
        const VirtualScreen screen(c.monitors);
        const Connection& x = screen.x;
        ASSERT_TRUE(win16::set_root_wallpaper(pattern_picture(c.width, c.height), c.placement, teal));
        const Pixmap pixmap = x.root_pixmap();
        ASSERT_NE(pixmap, None);
        EXPECT_EQ(x.property("ESETROOT_PMAP_ID"), pixmap);
        EXPECT_TRUE(shows(c, x.pixels(pixmap)));
        EXPECT_TRUE(shows(c, x.pixels(x.root())));
    }
}

// The pattern decoded top row first, as JPEG and PNG files hold their rows
// (a BMP's come bottom row first).
class TopDownPattern final : public win16::Picture {
public:
    TopDownPattern(int width, int height) : m_width(width), m_height(height) { }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool decode(win16::Region region, win16::RowSink& sink) const override
    {
        for (int y = 0; y < region.height; ++y) {
            const std::span<std::uint32_t> row = sink.row(y);
            for (int x = 0; x < region.width; ++x)
                row[static_cast<std::size_t>(x)] = pattern(region.x + x, region.y + y);
        }
        return true;
    }

private:
    int m_width, m_height;
};

// Many bands of rows each way up: a picture taller than the screen, its
// rows in either order.
TEST(RootWallpaper, RowsTopFirstAsFromAJpegOrPng)
{
    for (const Case& c : {Case {centred, 500, 332, {}}, Case {tiled, 37, 23, {}}}) {
        const VirtualScreen screen({});
        ASSERT_TRUE(win16::set_root_wallpaper(TopDownPattern(c.width, c.height), c.placement, teal));
        EXPECT_TRUE(shows(c, screen.x.pixels(screen.x.root_pixmap())));
    }
}

// A picture of four coloured quadrants, so where its scaled copy lies and
// which way up shows in a few pixels.
constexpr std::uint32_t quadrant_colours[2][2] = {{0xff0000, 0x00ff00}, {0x0000ff, 0xffff00}};

PictureOf quadrant_picture(int width, int height)
{
    win16::Image image {width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(quadrant_colours[y * 2 / height][x * 2 / width]);
    return PictureOf(image);
}

struct ScaledCase {
    win16::WallpaperPlacement placement;
    int width, height;            // of the picture
    std::vector<Rect> monitors;   // none: the screen is one
    std::vector<Rect> scaled;     // where the picture lies, one for each area it covers
};

// What the screen should show at (x, y): teal outside the scaled picture of
// the monitor there, else its quadrant's colour; nothing near the lines
// between quadrants, which the filter blends.
std::optional<std::uint32_t> scaled_expected_at(const ScaledCase& c, int x, int y)
{
    const std::vector<Rect> areas = c.monitors.empty() || c.placement == spanned
                                        ? std::vector<Rect> {{0, 0, screen_width, screen_height}}
                                        : c.monitors;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Rect& m = areas[i];
        if (x < m.x || x >= m.x + m.width || y < m.y || y >= m.y + m.height)
            continue;
        const Rect& r = c.scaled[i];
        if (x < r.x || x >= r.x + r.width || y < r.y || y >= r.y + r.height)
            return teal;
        const int blend_x = r.width / c.width + 3;
        const int blend_y = r.height / c.height + 3;
        const int middle_x = r.x + r.width / 2;
        const int middle_y = r.y + r.height / 2;
        if (std::abs(x - middle_x) < blend_x || std::abs(y - middle_y) < blend_y)
            return std::nullopt;
        return quadrant_colours[y >= middle_y][x >= middle_x];
    }
    return teal;
}

// A picture that remembers the size it was asked to reduce to, and offers
// no reduction.
class AskedToReduce final : public win16::Picture {
public:
    explicit AskedToReduce(const win16::Picture& picture) : m_picture(picture) {}
    int width() const override { return m_picture.width(); }
    int height() const override { return m_picture.height(); }
    bool decode(win16::Region region, win16::RowSink& sink) const override { return m_picture.decode(region, sink); }
    std::unique_ptr<win16::Picture> reduced(int width, int height) const override
    {
        asked = {width, height};
        return nullptr;
    }

    mutable std::pair<int, int> asked {};

private:
    const win16::Picture& m_picture;
};

TEST(RootWallpaper, ScaledPlacementsOnOneMonitorAndOnTwo)
{
    const std::vector<Rect> two_monitors = {{0, 0, 240, screen_height}, {240, 0, 160, screen_height}};
    const std::vector<Rect> unequal_monitors = {{0, 0, 300, screen_height}, {300, 0, 100, screen_height}};
    const ScaledCase cases[] = {
        /* 0 */ {stretched, 40, 20, {}, {{0, 0, 400, 300}}},
        /* 1 */ {fitted, 40, 20, {}, {{0, 50, 400, 200}}},
        /* 2 */ {filled, 40, 20, {}, {{-100, 0, 600, 300}}},
        /* 3 */ {spanned, 40, 20, {}, {{-100, 0, 600, 300}}},
        // Shrunk: wide, then tall, pictures larger than the screen.
        /* 4 */ {fitted, 800, 400, {}, {{0, 50, 400, 200}}},
        /* 5 */ {filled, 800, 1200, {}, {{0, -150, 400, 600}}},
        /* 6 */ {stretched, 800, 1200, {}, {{0, 0, 400, 300}}},
        /* 7 */ {stretched, 40, 20, two_monitors, {{0, 0, 240, 300}, {240, 0, 160, 300}}},
        /* 8 */ {fitted, 40, 20, two_monitors, {{0, 90, 240, 120}, {240, 110, 160, 80}}},
        /* 9 */ {filled, 40, 20, two_monitors, {{-180, 0, 600, 300}, {20, 0, 600, 300}}},
        /* 10 */ {filled, 30, 100, two_monitors, {{0, -250, 240, 800}, {240, -116, 160, 533}}},
        // Across both: the monitors' bounding box, the whole screen here.
        /* 11 */ {spanned, 40, 20, two_monitors, {{-100, 0, 600, 300}}},
        /* 12 */ {spanned, 800, 1200, two_monitors, {{0, -150, 400, 600}}},
        // Shrunk for the larger monitor, then four times further for the smaller.
        /* 13 */ {fitted, 800, 400, unequal_monitors, {{0, 75, 300, 150}, {300, 125, 100, 50}}},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const ScaledCase& c = cases[row];
        const VirtualScreen screen(c.monitors);
        const PictureOf quadrants = quadrant_picture(c.width, c.height);
        const AskedToReduce picture(quadrants);
        ASSERT_TRUE(win16::set_root_wallpaper(picture, c.placement, teal));
        // The filter's sums may round a constant colour by one or two.
        EXPECT_TRUE(shows([&](int x, int y) { return scaled_expected_at(c, x, y); },
                          screen.x.pixels(screen.x.root_pixmap()), 6));
        // A reduction must keep the largest size the picture is drawn at.
        std::pair<int, int> largest {};
        for (const Rect& r : c.scaled)
            largest = {std::max(largest.first, r.width), std::max(largest.second, r.height)};
        EXPECT_EQ(picture.asked, largest);
    }
}

// A checkerboard of single pixels shrunk by two to four and a half: each
// pixel of the result weighs all the ones it covers, grey, where sampling
// would show a coarser checkerboard of black and white or moire.
TEST(RootWallpaper, ShrinkingAveragesInsteadOfAliasing)
{
    const VirtualScreen screen({});
    for (const double factor : {2.0, 2.5, 3.0, 3.5, 4.5}) {
        SCOPED_TRACE("shrunk by " + std::to_string(factor));
        win16::Image board {static_cast<int>(screen_width * factor), static_cast<int>(screen_height * factor), {}};
        for (int y = 0; y < board.height; ++y)
            for (int x_ = 0; x_ < board.width; ++x_)
                board.pixels.push_back((x_ + y) % 2 ? 0xffffff : 0x000000);
        ASSERT_TRUE(win16::set_root_wallpaper(PictureOf(board), stretched, teal));
        int far_from_grey = 0;
        for (const std::uint32_t pixel : screen.x.pixels(screen.x.root_pixmap()))
            far_from_grey += std::abs(static_cast<int>(pixel & 0xff) - 0x80) > 24;
        EXPECT_EQ(far_from_grey, 0);
    }
}

// A photo far larger than the screen, filled and then fitted (it is decoded
// shrunk by the DCT, then scaled the rest of the way): what shows is
// ImageMagick's decode of the whole file resized to the same size, within
// what two filters differ by.
TEST(RootWallpaper, LargeJpegShowsAsImageMagickResizesIt)
{
    const VirtualScreen screen({});
    win16::install_picture_readers(&win16::jpeg_png_readers());
    const std::string photo = (screen.home.home() / "photo.jpg").string();
    ASSERT_EQ(run_process({"/usr/bin/convert", "-seed", "3", "-size", "1700x1100", "plasma:", "-blur", "0x2",
                           "-quality", "90", photo})
                  .exit_code,
              0);
    const std::unique_ptr<win16::Picture> picture = win16::open_picture_file(photo);
    ASSERT_TRUE(picture);
    const struct {
        win16::WallpaperPlacement placement;
        Rect scaled;  // where the picture lies
    } cases[] = {{filled, {-32, 0, 464, 300}}, {fitted, {0, 20, 400, 259}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement == filled ? "filled" : "fitted");
        const Rect& r = c.scaled;
        const std::optional<win16::Image> resized = testing_support::magick_image(
            photo, "-filter Triangle -resize " + std::to_string(r.width) + "x" + std::to_string(r.height) + "!");
        ASSERT_TRUE(resized);
        ASSERT_TRUE(win16::set_root_wallpaper(*picture, c.placement, teal));
        // Teal outside the picture; its outermost pixels, which each filter
        // pads in its own way, may be anything.
        const Expected expected = [&](int x, int y) -> std::optional<std::uint32_t> {
            const int ix = x - r.x, iy = y - r.y;
            if (ix < 0 || ix >= r.width || iy < 0 || iy >= r.height)
                return teal;
            if (ix == 0 || iy == 0 || ix == r.width - 1 || iy == r.height - 1)
                return std::nullopt;
            return resized->at(ix, iy);
        };
        EXPECT_TRUE(shows(expected, screen.x.pixels(screen.x.root_pixmap()), 6));
    }
    win16::install_picture_readers(nullptr);
}

TEST(RootWallpaper, HandOverWithOtherSettersLeaksNoPixmap)
{
    TempHome home;
    XvfbServer server(screen_width, screen_height);
    Connection x;
    const std::string other = home.write_file("other.bmp", solid_bmp(50, 40, 0x123456)).string();
    const PictureOf ours = pattern_picture(37, 23);
    const std::uint32_t centre = expected_at({centred, 37, 23, {}}, screen_width / 2, screen_height / 2);
    const auto centre_of_root = [&] { return x.pixels(x.root())[screen_height / 2 * screen_width + screen_width / 2]; };

    std::vector<Pixmap> earlier;
    const std::vector<std::vector<std::string>> setters = {
        {"/usr/bin/hsetroot", "-center", other},
        {"/usr/bin/feh", "--no-fehbg", "--bg-center", other},
        {"/usr/bin/hsetroot", "-center", other},
    };
    ASSERT_TRUE(win16::set_root_wallpaper(ours, win16::WallpaperPlacement::centred, teal));
    for (const std::vector<std::string>& setter : setters) {
        SCOPED_TRACE(setter[0]);
        const Pixmap mine = x.root_pixmap();
        earlier.push_back(mine);
        ASSERT_EQ(run_process(setter).exit_code, 0);
        const Pixmap theirs = x.root_pixmap();
        ASSERT_NE(theirs, mine);
        EXPECT_EQ(centre_of_root(), 0x123456u);
        EXPECT_FALSE(x.exists(mine)) << "the other setter should have freed ours";

        ASSERT_TRUE(win16::set_root_wallpaper(ours, win16::WallpaperPlacement::centred, teal));
        EXPECT_FALSE(x.exists(theirs)) << "ours should have freed the other setter's";
        EXPECT_EQ(centre_of_root(), centre);
    }
    // Changes of our own in a row free each other's pixmaps too.
    earlier.push_back(x.root_pixmap());
    ASSERT_TRUE(win16::set_root_wallpaper(ours, win16::WallpaperPlacement::tiled, teal));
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
    ASSERT_TRUE(win16::set_root_wallpaper(pattern_picture(37, 23), win16::WallpaperPlacement::tiled, teal));
    EXPECT_TRUE(shows({tiled, 37, 23, {}}, x.pixels(x.root())));
}

// A connection opened ahead of the change sees the screen as it is at the
// change: monitors defined since, which no event announces.
TEST(RootWallpaper, ConnectionOpenedBeforeTheMonitorsChanged)
{
    const Case c {centred, 37, 23, {{0, 0, 240, screen_height}, {240, 0, 160, screen_height}}};
    const VirtualScreen screen({});
    std::unique_ptr<win16::WallpaperConnection> prepared = win16::WallpaperConnection::open();
    ASSERT_NE(prepared, nullptr);
    screen.x.define_monitors(c.monitors);
    ASSERT_TRUE(win16::set_root_wallpaper(win16::WallpaperConnection::ready(std::move(prepared)),
                                          pattern_picture(c.width, c.height), c.placement, teal));
    EXPECT_TRUE(shows(c, screen.x.pixels(screen.x.root())));
}

// The screen resized (xrandr --fb) after the connection was opened: the
// pixmap has the new size and the picture is centred in it.
TEST(RootWallpaper, ConnectionOpenedBeforeTheScreenWasResized)
{
    const VirtualScreen screen({});
    Display* display = screen.x.display();
    std::unique_ptr<win16::WallpaperConnection> prepared = win16::WallpaperConnection::open();
    ASSERT_NE(prepared, nullptr);
    // The one output's mode is larger than the new size, so it is switched off first.
    XRRScreenResources* resources = XRRGetScreenResources(display, screen.x.root());
    ASSERT_NE(resources, nullptr);
    XRRSetCrtcConfig(display, resources, resources->crtcs[0], CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
    XRRFreeScreenResources(resources);
    XRRSetScreenSize(display, screen.x.root(), 320, 200, 80, 50);
    XSync(display, False);

    ASSERT_TRUE(win16::set_root_wallpaper(win16::WallpaperConnection::ready(std::move(prepared)),
                                          pattern_picture(37, 23), centred, teal));
    const Pixmap pixmap = screen.x.root_pixmap();
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    ASSERT_TRUE(XGetGeometry(display, pixmap, &root, &x, &y, &width, &height, &border, &depth));
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(height, 200u);
    XImage* image = XGetImage(display, pixmap, 0, 0, 320, 200, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    const int left = (320 - 37) / 2, top = (200 - 23) / 2;
    EXPECT_EQ(XGetPixel(image, left, top) & 0xffffff, pattern(0, 0));
    EXPECT_EQ(XGetPixel(image, left + 36, top + 22) & 0xffffff, pattern(36, 22));
    EXPECT_EQ(XGetPixel(image, left - 1, top) & 0xffffff, teal);
    XDestroyImage(image);
}

// The server a connection was opened to went away (the session's X server
// restarted): the change opens a new connection, to the server there is now,
// instead of ending the program on the lost one.
TEST(RootWallpaper, ConnectionToAServerThatRestarted)
{
    TempHome home;
    std::optional<XvfbServer> server(std::in_place, screen_width, screen_height);
    std::unique_ptr<win16::WallpaperConnection> prepared = win16::WallpaperConnection::open();
    ASSERT_NE(prepared, nullptr);
    server.reset();
    server.emplace(screen_width, screen_height);
    Connection x;
    ASSERT_TRUE(win16::set_root_wallpaper(win16::WallpaperConnection::ready(std::move(prepared)),
                                          pattern_picture(37, 23), tiled, teal));
    EXPECT_TRUE(shows({tiled, 37, 23, {}}, x.pixels(x.root())));
}

TEST(RootWallpaper, FalseWithoutADisplay)
{
    TempHome home;  // no DISPLAY
    EXPECT_FALSE(win16::set_root_wallpaper(pattern_picture(2, 2), win16::WallpaperPlacement::centred, teal));
}

}  // namespace
