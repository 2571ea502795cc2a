// An X connection for one wallpaper change, opened before the change is
// asked for, so that the user does not wait for the connection's set-up and
// for what every change asks the server first (the pixel format, the
// atoms): the resident program opens the next one while it idles. The
// search for a desktop window, which a change asks first, is made on it then
// too, and stands while nothing happens on the root.
//
// A change uses its connection up and closes it, leaving its pixmap on the
// server (RetainPermanent) for the next setter, whoever that is, to free
// with XKillClient. A connection kept open across changes would not do: a
// setter that kills a client still connected in RetainPermanent mode only
// ends the connection, and the server keeps the pixmap for good.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "look/canvas.h"

namespace win16 {

class WallpaperConnection {
public:
    // A connection to the display that DISPLAY names; null when it cannot be
    // reached.
    static std::unique_ptr<WallpaperConnection> open();
    // prepared when it still reaches its server, else a new connection (null
    // when that fails too): a server that restarted since ended the old one.
    static std::unique_ptr<WallpaperConnection> ready(std::unique_ptr<WallpaperConnection> prepared);
    // Closes the connection: the pixmaps it made stay on the server after
    // keep_resources, else they go with it.
    ~WallpaperConnection();
    WallpaperConnection(const WallpaperConnection&) = delete;
    WallpaperConnection& operator=(const WallpaperConnection&) = delete;

    Display* display() const { return m_display; }
    Window root() const { return m_root; }
    Visual* visual() const { return m_visual; }
    int depth() const { return m_depth; }
    // Whether the server takes our 0x00RRGGBB words as they are.
    bool takes_pixels_as_they_are() const { return m_direct; }
    // 0x00RRGGBB as a pixel value of the visual.
    unsigned long pixel(std::uint32_t rgb) const;
    Atom root_pixmap_atom() const { return m_atoms[0]; }
    Atom esetroot_atom() const { return m_atoms[1]; }
    // The root window's size and the monitors XRandR reports (the whole
    // screen when it reports none), as they are now: asked at the change,
    // since defining a monitor tells no client.
    look::Rect screen() const;
    std::vector<look::Rect> monitors(look::Rect screen) const;
    // Leaves what the connection made on the server after it closes.
    void keep_resources();

    // Looks for a desktop window now, while the connection waits for its
    // change, and from then on watches the root's children and properties.
    void watch_desktop();
    // What to wait on while the watch lasts; -1 once it has ended.
    int watched_fd() const;
    // Reads what the server sent: a window made, mapped, moved, reparented or
    // gone, or the window manager's list of clients changed, ends the watch
    // and the server is told to stop, so windows being dragged about wake the
    // program once at most; other properties of the root change nothing.
    void note_root_events();
    // The class of the desktop window the watch found (empty for none) while
    // nothing has happened on the root since; nothing otherwise.
    std::optional<std::string> desktop_window_class();

private:
    explicit WallpaperConnection(Display* display);
    // Whether the server has ended the connection; read without Xlib, whose
    // handler of a lost connection ends the program.
    bool lost() const;

    Display* m_display;
    Window m_root;
    Visual* m_visual;
    int m_depth;
    bool m_direct;
    unsigned long m_red[256];
    unsigned long m_green[256];
    unsigned long m_blue[256];
    Atom m_atoms[2] = {};
    bool m_has_monitors = false;
    bool m_watching = false;
    Atom m_client_list_atom = None;
    std::string m_desktop_class;
};

}  // namespace win16
