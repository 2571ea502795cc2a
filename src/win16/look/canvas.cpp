#include "look/canvas.h"

#include <algorithm>

namespace win16::look {

void Canvas::pixel(int x, int y, std::uint32_t colour)
{
    if (x >= 0 && y >= 0 && x < m_image.width && y < m_image.height)
        m_image.pixels[static_cast<std::size_t>(y) * m_image.width + x] = colour;
}

void Canvas::fill(const Rect& rect, std::uint32_t colour)
{
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, m_image.width);
    const int bottom = std::min(rect.y + rect.height, m_image.height);
    for (int y = top; y < bottom; ++y)
        std::fill_n(m_image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_image.width + left,
                    std::max(right - left, 0), colour);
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

}  // namespace win16::look
