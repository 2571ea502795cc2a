// Drawing into an image in the Windows 3.1 style: rectangles, lines, the
// raised and sunken edges of 3D controls. Everything is clipped to the
// image, so a caller may draw partly or wholly outside it.
#pragma once

#include <cstdint>

#include "gdi/dib.h"

namespace win16::look {

// The colours of the style, 0x00RRGGBB.
inline constexpr std::uint32_t black = 0x000000;
inline constexpr std::uint32_t white = 0xFFFFFF;
inline constexpr std::uint32_t face = 0xC0C0C0;    // dialogs and buttons
inline constexpr std::uint32_t shadow = 0x808080;  // the dark side of a 3D edge
inline constexpr std::uint32_t highlight = 0x000080;  // a selected item's background
inline constexpr std::uint32_t grey_text = 0x808080;  // disabled text

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    bool operator==(const Rect&) const = default;
};

// The rectangle shrunk by d on every side (grown for a negative d).
inline Rect inset(const Rect& r, int d) { return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d}; }
// The part that both rectangles cover; empty (zero size) when none.
Rect intersect(const Rect&, const Rect&);

// Draws into an area of an image: coordinates are the area's own, with
// (0, 0) at its top-left corner, and nothing lands outside it or the image.
class Canvas {
public:
    explicit Canvas(Image& image) : m_image(image), m_area {0, 0, image.width, image.height} { }
    Canvas(Image& image, const Rect& area) : m_image(image), m_area(area) { }

    Image& image() { return m_image; }
    int width() const { return m_area.width; }
    int height() const { return m_area.height; }
    // The area's own rectangle, at (0, 0).
    Rect bounds() const { return {0, 0, m_area.width, m_area.height}; }
    // A canvas on a part of this one; it draws nowhere outside this one either.
    Canvas part(const Rect&) const;

    void pixel(int x, int y, std::uint32_t colour);
    void fill(const Rect&, std::uint32_t colour);
    // A one-pixel outline just inside the rectangle.
    void frame(const Rect&, std::uint32_t colour);
    // The edges of a raised (or, pressed, sunken) 3D face, one pixel wide.
    void bevel(const Rect&, bool sunken);
    // A dotted outline just inside the rectangle, every other pixel, as a
    // control shows the focus.
    void focus_frame(const Rect&, std::uint32_t colour = black);
    // Turns each pixel of the rectangle to its opposite colour, as a caret shows.
    void invert(const Rect&);
    // Copies a picture with its top-left corner at (x, y).
    void picture(int x, int y, const Image&);

private:
    Image& m_image;
    Rect m_area;  // in the image's coordinates
};

}  // namespace win16::look
