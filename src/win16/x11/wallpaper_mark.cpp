#include "x11/wallpaper_mark.h"

#include <X11/Xatom.h>

#include <optional>
#include <vector>

namespace win16 {

namespace {

constexpr char kMarkName[] = "_TAPESTRO_WALLPAPER";
// Longer marks are not ours.
constexpr long kMaxMarkBytes = 16384;

// The items of a root property of that type and format, or nothing.
template <typename Item>
std::optional<std::vector<Item>> root_property(Display* display, const char* name, Atom wanted_type, int wanted_format)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::optional<std::vector<Item>> value;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, kMaxMarkBytes / 4, False, wanted_type,
                           &type, &format, &items, &remaining, &data)
            == Success
        && type == wanted_type && format == wanted_format && remaining == 0) {
        const Item* first = reinterpret_cast<const Item*>(data);
        value.emplace(first, first + items);
    }
    if (data)
        XFree(data);
    return value;
}

// The mark that fits the root as it is now: nothing without a root pixmap.
std::optional<std::string> mark_for_now(Display* display, const std::string& name, std::uint32_t desktop_colour)
{
    // Xlib hands 32-bit items over as longs.
    const auto pixmap = root_property<unsigned long>(display, "_XROOTPMAP_ID", XA_PIXMAP, 32);
    if (!pixmap || pixmap->size() != 1 || pixmap->front() == None)
        return std::nullopt;
    const int screen = DefaultScreen(display);
    return std::to_string(pixmap->front()) + ' ' + std::to_string(DisplayWidth(display, screen)) + 'x'
        + std::to_string(DisplayHeight(display, screen)) + ' ' + std::to_string(desktop_colour) + '\n' + name;
}

}  // namespace

void mark_root_wallpaper(Display* display, const std::string& name, std::uint32_t desktop_colour)
{
    const std::optional<std::string> mark = mark_for_now(display, name, desktop_colour);
    const Atom property = XInternAtom(display, kMarkName, False);
    if (!mark || static_cast<long>(mark->size()) > kMaxMarkBytes) {
        XDeleteProperty(display, DefaultRootWindow(display), property);
    } else {
        XChangeProperty(display, DefaultRootWindow(display), property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(mark->data()), static_cast<int>(mark->size()));
    }
    XFlush(display);
}

bool root_shows_wallpaper(Display* display, const std::string& name, std::uint32_t desktop_colour)
{
    const std::optional<std::string> mark = mark_for_now(display, name, desktop_colour);
    const auto found = root_property<char>(display, kMarkName, XA_STRING, 8);
    return mark && found && std::string(found->begin(), found->end()) == *mark;
}

}  // namespace win16
