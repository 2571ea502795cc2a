#include "look/canvas.h"

#include <algorithm>

namespace win16::look {

Rect intersect(const Rect& a, const Rect& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top)
        return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

Canvas Canvas::part(const Rect& r) const
{
    const Rect placed {m_area.x + r.x, m_area.y + r.y, r.width, r.height};
    return Canvas(m_image, intersect(placed, m_area));
}

void Canvas::pixel(int x, int y, std::uint32_t colour) { fill({x, y, 1, 1}, colour); }

void Canvas::fill(const Rect& rect, std::uint32_t colour)
{
    const Rect placed {m_area.x + rect.x, m_area.y + rect.y, rect.width, rect.height};
    const Rect shown = intersect(intersect(placed, m_area), {0, 0, m_image.width, m_image.height});
    for (int y = shown.y; y < shown.bottom(); ++y)
        std::fill_n(m_image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_image.width + shown.x, shown.width,
                    colour);
}

void Canvas::invert(const Rect& rect)
{
    const Rect placed {m_area.x + rect.x, m_area.y + rect.y, rect.width, rect.height};
    const Rect shown = intersect(intersect(placed, m_area), {0, 0, m_image.width, m_image.height});
    for (int y = shown.y; y < shown.bottom(); ++y)
        for (int x = shown.x; x < shown.right(); ++x)
            m_image.pixels[static_cast<std::size_t>(y) * m_image.width + x] ^= 0xFFFFFF;
}

void Canvas::frame(const Rect& r, std::uint32_t colour)
{
    fill({r.x, r.y, r.width, 1}, colour);
    fill({r.x, r.y + r.height - 1, r.width, 1}, colour);
    fill({r.x, r.y, 1, r.height}, colour);
    fill({r.x + r.width - 1, r.y, 1, r.height}, colour);
}

void Canvas::bevel(const Rect& r, bool sunken)
{
    const std::uint32_t light = sunken ? shadow : white;
    const std::uint32_t dark = sunken ? white : shadow;
    fill({r.x, r.y, r.width - 1, 1}, light);
    fill({r.x, r.y, 1, r.height - 1}, light);
    fill({r.x, r.y + r.height - 1, r.width, 1}, dark);
    fill({r.x + r.width - 1, r.y, 1, r.height}, dark);
}

void Canvas::focus_frame(const Rect& r, std::uint32_t colour)
{
    // Dots where x + y is even, so the pattern runs on around the corners.
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            pixel(x, y, colour);
    };
    for (int x = r.x; x < r.right(); ++x) {
        dot(x, r.y);
        dot(x, r.bottom() - 1);
    }
    for (int y = r.y; y < r.bottom(); ++y) {
        dot(r.x, y);
        dot(r.right() - 1, y);
    }
}

void Canvas::picture(int x, int y, const Image& source)
{
    for (int row = 0; row < source.height; ++row)
        for (int column = 0; column < source.width; ++column)
            pixel(x + column, y + row, source.at(column, row));
}

}  // namespace win16::look
