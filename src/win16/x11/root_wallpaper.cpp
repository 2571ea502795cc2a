#include "x11/root_wallpaper.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "x11/error_trap.h"
#include "x11/scaled_picture.h"
#include "x11/pixel_bands.h"

namespace win16 {

namespace {

using look::Rect;

// Decodes the part src of picture into the pixels put at (x, y) of
// drawable, a band at a time. False when the picture fails to decode or the
// memory for a band is refused.
bool put_picture(const WallpaperConnection& connection, Drawable drawable, GC gc, const Picture& picture, Region src, int x, int y)
{
    PixelBands bands(connection, drawable, gc, src.width, src.height, x, y);
    if (bands.empty() || !picture.decode(src, bands))
        return false;
    bands.finish();
    return true;
}

// The picture centred on area, its middle when it is larger, clipped to the
// screen: only the part that shows is decoded.
bool put_centred(const WallpaperConnection& connection, Pixmap pixmap, GC gc, const Picture& picture, Rect area, Rect screen)
{
    const Rect placed {area.x + (area.width - picture.width()) / 2, area.y + (area.height - picture.height()) / 2,
                       picture.width(), picture.height()};
    const Rect shown = look::intersect(look::intersect(placed, area), screen);
    if (shown.width <= 0 || shown.height <= 0)
        return true;
    return put_picture(connection, pixmap, gc, picture,
                       {shown.x - placed.x, shown.y - placed.y, shown.width, shown.height}, shown.x, shown.y);
}

// Where the scaled picture lies for area: the area itself when stretched;
// else the picture's aspect kept, the largest size inside it when fitted or
// the smallest that covers it, centred.
Rect scaled_area(WallpaperPlacement placement, int width, int height, Rect area)
{
    if (placement == WallpaperPlacement::stretched)
        return area;
    // Whether the area's width limits the size: its aspect is taller than the picture's.
    const bool width_limits = std::int64_t {area.width} * height <= std::int64_t {area.height} * width;
    const bool by_width = placement == WallpaperPlacement::fitted ? width_limits : !width_limits;
    Rect scaled = area;
    if (by_width)
        scaled.height = static_cast<int>((std::int64_t {height} * area.width + width / 2) / width);
    else
        scaled.width = static_cast<int>((std::int64_t {width} * area.height + height / 2) / height);
    scaled.width = std::max(scaled.width, 1);
    scaled.height = std::max(scaled.height, 1);
    scaled.x = area.x + (area.width - scaled.width) / 2;
    scaled.y = area.y + (area.height - scaled.height) / 2;
    return scaled;
}

// The picture scaled for area, clipped to the area and the screen.
bool put_scaled(const WallpaperConnection& connection, Pixmap pixmap, GC gc, const ScaledPicture& picture, Rect scaled, Rect area,
                Rect screen)
{
    const Rect shown = look::intersect(look::intersect(scaled, area), screen);
    if (shown.width <= 0 || shown.height <= 0)
        return true;
    const Region part {shown.x - scaled.x, shown.y - scaled.y, shown.width, shown.height};
    PixelBands bands(connection, pixmap, gc, part.width, part.height, shown.x, shown.y);
    if (bands.empty())
        return false;
    for (int top = 0; top < part.height;) {
        const int end = std::min(part.height, (top / bands.band_rows() + 1) * bands.band_rows());
        picture.draw(scaled.width, scaled.height, {part.x, part.y + top, part.width, end - top},
                     bands.rows(top, end - top));
        top = end;
    }
    bands.finish();
    return true;
}

// The monitors' bounding box: the desktop a spanned picture covers.
Rect bounding_box(const std::vector<Rect>& areas)
{
    int x0 = areas[0].x, y0 = areas[0].y, x1 = areas[0].x + areas[0].width, y1 = areas[0].y + areas[0].height;
    for (const Rect& area : areas) {
        x0 = std::min(x0, area.x);
        y0 = std::min(y0, area.y);
        x1 = std::max(x1, area.x + area.width);
        y1 = std::max(y1, area.y + area.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Repeats the picture from the top left corner: the part that can show is
// decoded into a tile once and the server fills the rest. A picture that
// covers the screen goes straight into the pixmap.
bool put_tiled(const WallpaperConnection& connection, Pixmap pixmap, GC gc, const Picture& picture, Rect screen)
{
    const Region visible {0, 0, std::min(picture.width(), screen.width), std::min(picture.height(), screen.height)};
    if (visible.width == screen.width && visible.height == screen.height)
        return put_picture(connection, pixmap, gc, picture, visible, 0, 0);
    Display* display = connection.display();
    const Pixmap tile =
        XCreatePixmap(display, connection.root(), visible.width, visible.height, connection.depth());
    const bool decoded = put_picture(connection, tile, gc, picture, visible, 0, 0);
    if (decoded) {
        XSetTile(display, gc, tile);
        XSetFillStyle(display, gc, FillTiled);
        XSetTSOrigin(display, gc, 0, 0);
        XFillRectangle(display, pixmap, gc, 0, 0, screen.width, screen.height);
        XSetFillStyle(display, gc, FillSolid);
    }
    XFreePixmap(display, tile);
    return decoded;
}

// The pixmap a root property names, or None.
Pixmap root_pixmap_property(Display* display, Window root, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    Pixmap pixmap = None;
    if (XGetWindowProperty(display, root, property, 0, 1, False, AnyPropertyType, &type, &format, &items, &remaining,
                           &data)
            == Success
        && type == XA_PIXMAP && format == 32 && items == 1)
        pixmap = *reinterpret_cast<Pixmap*>(data);
    if (data)
        XFree(data);
    return pixmap;
}

// The earlier setter's pixmap when both properties name it, which says it
// kept its resources for the next setter to free; else None.
Pixmap earlier_pixmap(const WallpaperConnection& connection)
{
    const Pixmap earlier = root_pixmap_property(connection.display(), connection.root(), connection.root_pixmap_atom());
    return earlier == root_pixmap_property(connection.display(), connection.root(), connection.esetroot_atom()) ? earlier
                                                                                                             : None;
}

// Names pixmap the root's wallpaper for everyone: both properties and the
// root's background become the new pixmap, and then the earlier setter's
// resources are freed. Freed last, so the properties never name a freed
// pixmap and the new picture shows without waiting for the server to free
// the old.
void hand_over(const WallpaperConnection& connection, Pixmap pixmap, Pixmap earlier)
{
    Display* display = connection.display();
    const Window root = connection.root();
    const Atom atoms[2] = {connection.root_pixmap_atom(), connection.esetroot_atom()};
    for (Atom atom : atoms)
        XChangeProperty(display, root, atom, XA_PIXMAP, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pixmap), 1);
    XSetWindowBackgroundPixmap(display, root, pixmap);
    XClearWindow(display, root);
    if (earlier != None)
        XKillClient(display, earlier);
}

// Draws the wallpaper into a new pixmap and hands it over; false when the
// visual is not TrueColor, the picture fails to decode or the server
// refuses the pixmap.
bool paint(WallpaperConnection& connection, const ErrorTrap& trap, const Picture& picture,
           WallpaperPlacement placement, std::uint32_t desktop_colour)
{
    if (connection.visual()->c_class != TrueColor)
        return false;
    Display* display = connection.display();
    const Rect screen = connection.screen();

    const Pixmap pixmap = XCreatePixmap(display, connection.root(), screen.width, screen.height, connection.depth());
    const GC gc = XCreateGC(display, pixmap, 0, nullptr);
    bool decoded = true;
    if (placement == WallpaperPlacement::tiled) {
        decoded = put_tiled(connection, pixmap, gc, picture, screen);
    } else {
        std::vector<Rect> areas = connection.monitors(screen);
        if (placement == WallpaperPlacement::spanned)
            areas = {bounding_box(areas)};
        // The desktop colour shows only where the picture leaves room.
        const bool picture_covers = placement == WallpaperPlacement::centred
                                        ? picture.width() >= screen.width && picture.height() >= screen.height
                                        : placement != WallpaperPlacement::fitted;
        if (!(areas.size() == 1 && areas[0] == screen && picture_covers)) {
            XSetForeground(display, gc, connection.pixel(desktop_colour));
            XFillRectangle(display, pixmap, gc, 0, 0, screen.width, screen.height);
        }
        if (placement == WallpaperPlacement::centred) {
            for (const Rect& monitor : areas)
                decoded = decoded && put_centred(connection, pixmap, gc, picture, monitor, screen);
        } else {
            std::vector<Rect> scaled_areas;
            int widest = 0, tallest = 0;
            for (const Rect& area : areas) {
                scaled_areas.push_back(scaled_area(placement, picture.width(), picture.height(), area));
                widest = std::max(widest, scaled_areas.back().width);
                tallest = std::max(tallest, scaled_areas.back().height);
            }
            const ScaledPicture scaled(picture, widest, tallest);
            decoded = !scaled.empty();
            for (std::size_t i = 0; i < areas.size(); ++i)
                decoded = decoded && put_scaled(connection, pixmap, gc, scaled, scaled_areas[i], areas[i], screen);
        }
    }
    XFreeGC(display, gc);
    // Its replies come after the errors of everything drawn.
    const Pixmap earlier = earlier_pixmap(connection);
    if (trap.failed_so_far() || !decoded) {
        XFreePixmap(display, pixmap);
        return false;
    }
    // The pixmap stays on the server after we close, for the next setter to
    // free with XKillClient. Said before the properties name it, so that a
    // program killed in between leaves no name of a freed pixmap behind,
    // which would make the next setter fail.
    connection.keep_resources();
    hand_over(connection, pixmap, earlier);
    return true;
}

}  // namespace

bool set_root_wallpaper(std::unique_ptr<WallpaperConnection> connection, const Picture& picture,
                        WallpaperPlacement placement, std::uint32_t desktop_colour)
{
    if (!connection)
        return false;
    // Spans the close too: its round trip is where the kill of a stale
    // pixmap id fails, harmlessly.
    const ErrorTrap trap(connection->display());
    const bool painted = paint(*connection, trap, picture, placement, desktop_colour);
    connection.reset();
    return painted;
}

bool set_root_wallpaper(const Picture& picture, WallpaperPlacement placement, std::uint32_t desktop_colour)
{
    return set_root_wallpaper(WallpaperConnection::open(), picture, placement, desktop_colour);
}

}  // namespace win16
