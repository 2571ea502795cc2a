#include "x11/wallpaper_connection.h"

#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <sys/socket.h>

#include <bit>
#include <utility>

#include "x11/desktop_window.h"

namespace win16 {

namespace {

// One component of 0x00RRGGBB, 0-255, scaled to the width of its mask.
void fill_table(unsigned long (&table)[256], unsigned long mask)
{
    const int shift = mask ? std::countr_zero(mask) : 0;
    const unsigned long top = mask >> shift;
    for (unsigned long value = 0; value < 256; ++value)
        table[value] = ((value * top + 127) / 255) << shift;
}

// 24-bit TrueColor stored in 32 bits, least significant byte first, as on a
// little-endian client.
bool takes_our_pixels(Display* display, const Visual* visual, int depth)
{
    if (visual->c_class != TrueColor || depth != 24 || visual->red_mask != 0xff0000 || visual->green_mask != 0x00ff00
        || visual->blue_mask != 0x0000ff || ImageByteOrder(display) != LSBFirst || std::endian::native != std::endian::little)
        return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool fits = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == 24)
            fits = formats[i].bits_per_pixel == 32;
    XFree(formats);
    return fits;
}

bool has_monitor_list(Display* display)
{
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    return XRRQueryExtension(display, &event_base, &error_base) && XRRQueryVersion(display, &major, &minor)
        && (major > 1 || (major == 1 && minor >= 5));
}

// Closes a connection the server has ended. Xlib calls the process's handler
// of a lost connection (FLTK's ends the program) and then the connection's
// exit handler (by default exit), so both are ours for the while.
void close_lost(Display* display)
{
    static Display* s_lost = nullptr;
    s_lost = display;
    static XIOErrorHandler s_previous = nullptr;
    s_previous = XSetIOErrorHandler([](Display* failed) { return failed == s_lost || !s_previous ? 0 : s_previous(failed); });
    XSetIOErrorExitHandler(display, [](Display*, void*) { }, nullptr);
    XCloseDisplay(display);
    XSetIOErrorHandler(s_previous);
    s_lost = nullptr;
}

}  // namespace

std::unique_ptr<WallpaperConnection> WallpaperConnection::open()
{
    Display* display = XOpenDisplay(nullptr);
    return display ? std::unique_ptr<WallpaperConnection>(new WallpaperConnection(display)) : nullptr;
}

std::unique_ptr<WallpaperConnection> WallpaperConnection::ready(std::unique_ptr<WallpaperConnection> prepared)
{
    if (prepared && !prepared->lost())
        return prepared;
    if (prepared) {
        close_lost(std::exchange(prepared->m_display, nullptr));
        prepared.reset();
    }
    return open();
}

WallpaperConnection::WallpaperConnection(Display* display)
    : m_display(display),
      m_root(DefaultRootWindow(display)),
      m_visual(DefaultVisual(display, DefaultScreen(display))),
      m_depth(DefaultDepth(display, DefaultScreen(display))),
      m_direct(takes_our_pixels(display, m_visual, m_depth))
{
    fill_table(m_red, m_visual->red_mask);
    fill_table(m_green, m_visual->green_mask);
    fill_table(m_blue, m_visual->blue_mask);
    char root_pixmap[] = "_XROOTPMAP_ID";
    char esetroot[] = "ESETROOT_PMAP_ID";
    char* names[] = {root_pixmap, esetroot};
    XInternAtoms(display, names, 2, False, m_atoms);
    m_has_monitors = has_monitor_list(display);
}

WallpaperConnection::~WallpaperConnection()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool WallpaperConnection::lost() const
{
    pollfd fd {ConnectionNumber(m_display), POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0)
        return false;
    if (fd.revents & (POLLHUP | POLLERR))
        return true;
    char byte = 0;
    return recv(fd.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

unsigned long WallpaperConnection::pixel(std::uint32_t rgb) const
{
    return m_red[(rgb >> 16) & 0xff] | m_green[(rgb >> 8) & 0xff] | m_blue[rgb & 0xff];
}

look::Rect WallpaperConnection::screen() const
{
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(m_display, m_root, &root, &x, &y, &width, &height, &border, &depth))
        return {0, 0, DisplayWidth(m_display, DefaultScreen(m_display)), DisplayHeight(m_display, DefaultScreen(m_display))};
    return {0, 0, static_cast<int>(width), static_cast<int>(height)};
}

std::vector<look::Rect> WallpaperConnection::monitors(look::Rect screen) const
{
    std::vector<look::Rect> found;
    int count = 0;
    if (m_has_monitors)
        if (XRRMonitorInfo* list = XRRGetMonitors(m_display, m_root, True, &count)) {
            for (int i = 0; i < count; ++i)
                found.push_back({list[i].x, list[i].y, list[i].width, list[i].height});
            XRRFreeMonitors(list);
        }
    if (found.empty())
        found.push_back(screen);
    return found;
}

void WallpaperConnection::keep_resources() { XSetCloseDownMode(m_display, RetainPermanent); }

void WallpaperConnection::watch_desktop()
{
    m_client_list_atom = XInternAtom(m_display, "_NET_CLIENT_LIST", False);
    // Selected before the search, whose last round trip puts it in force, so
    // nothing that happens after the search goes unseen.
    XSelectInput(m_display, m_root, SubstructureNotifyMask | PropertyChangeMask);
    m_desktop_class = find_desktop_window_class(m_display);
    m_watching = true;
}

int WallpaperConnection::watched_fd() const { return m_watching ? ConnectionNumber(m_display) : -1; }

void WallpaperConnection::note_root_events()
{
    if (!m_watching)
        return;
    // Xlib would end the program on reading a connection the server ended.
    if (lost()) {
        m_watching = false;
        return;
    }
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Other setters' pixmaps, the active window and the like leave the
        // desktop window as it was.
        if (event.type == PropertyNotify && event.xproperty.atom != m_client_list_atom)
            continue;
        m_watching = false;
        XSelectInput(m_display, m_root, NoEventMask);
        XFlush(m_display);
        return;
    }
}

std::optional<std::string> WallpaperConnection::desktop_window_class()
{
    note_root_events();
    return m_watching ? std::optional(m_desktop_class) : std::nullopt;
}

}  // namespace win16
