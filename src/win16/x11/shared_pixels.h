// Pixels that the X server reads straight from our memory (MIT-SHM) for one
// request, instead of down the socket: a large picture is then written once,
// by the decoder, and copied once, by the server.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>

#include "x11/error_trap.h"

namespace win16 {

class SharedPixels {
public:
    // Empty when the server has no MIT-SHM or cannot attach the memory (a
    // display on another machine); its failure is forgotten by trap.
    SharedPixels(Display* display, const ErrorTrap& trap, std::size_t bytes);
    // Lets go of the memory; the server, attached to it too, still reads
    // what it was sent before it detaches, in the order of the requests.
    ~SharedPixels();
    SharedPixels(const SharedPixels&) = delete;
    SharedPixels& operator=(const SharedPixels&) = delete;

    bool empty() const { return m_address == nullptr; }
    std::uint32_t* pixels() const { return reinterpret_cast<std::uint32_t*>(m_address); }
    // Puts image, whose data are these pixels, at (x, y) of drawable.
    void put(Drawable drawable, GC gc, XImage& image, int x, int y);

private:
    Display* m_display;
    XShmSegmentInfo m_segment {};
    char* m_address = nullptr;
    bool m_attached = false;
};

}  // namespace win16
