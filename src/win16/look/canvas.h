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
};

class Canvas {
public:
    explicit Canvas(Image& image) : m_image(image) { }

    Image& image() { return m_image; }
    void pixel(int x, int y, std::uint32_t colour);
    void fill(const Rect&, std::uint32_t colour);
    // A one-pixel outline just inside the rectangle.
    void frame(const Rect&, std::uint32_t colour);
    // The edges of a raised (or, pressed, sunken) 3D face, one pixel wide.
    void bevel(const Rect&, bool sunken);

private:
    Image& m_image;
};

}  // namespace win16::look
