#include "x11/pixel_bands.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace win16 {

namespace {

// A band's size: small enough that its pages stay warm from band to band,
// large enough that the server is not woken for every few rows. The server
// takes each band on the processor that wrote it, in turn with us, so every
// band costs a round of switches: 256 KiB took about 1 ms less than 64 KiB
// for a screenful at 1080p, and 128 to 512 KiB measured alike.
constexpr int kBandBytes = 256 * 1024;

// Our 0x00RRGGBB rows as an image the server takes as they are.
XImage direct_image(std::uint32_t* pixels, int width, int height)
{
    XImage image {};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(pixels);
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = width * 4;
    image.bits_per_pixel = 32;
    image.red_mask = 0xff0000;
    image.green_mask = 0x00ff00;
    image.blue_mask = 0x0000ff;
    XInitImage(&image);
    return image;
}

}  // namespace

PixelBands::PixelBands(const WallpaperConnection& connection, Drawable drawable, GC gc, int width, int height, int x,
                       int y)
    : m_display(connection.display()),
      m_drawable(drawable),
      m_gc(gc),
      m_width(width),
      m_x(x),
      m_y(y),
      m_band_rows(std::clamp(kBandBytes / (std::max(width, 1) * 4), 1, std::max(height, 1))),
      m_direct(connection.takes_pixels_as_they_are()),
      m_buffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(m_band_rows) * 4),
      m_connection(connection)
{
    if (m_direct || m_buffer.empty())
        return;
    m_converted = XCreateImage(m_display, connection.visual(), connection.depth(), ZPixmap, 0, nullptr, width,
                               m_band_rows, BitmapPad(m_display), 0);
    if (m_converted)
        m_converted_buffer = AnonymousMemory(static_cast<std::size_t>(m_converted->bytes_per_line) * m_band_rows);
    if (m_converted_buffer.empty()) {
        m_buffer = AnonymousMemory();
        return;
    }
    m_converted->data = reinterpret_cast<char*>(m_converted_buffer.data());
}

PixelBands::~PixelBands()
{
    if (!m_converted)
        return;
    m_converted->data = nullptr;  // the buffer is ours, not Xlib's to free
    XDestroyImage(m_converted);
}

std::uint32_t* PixelBands::rows(int y, int count)
{
    if (m_low <= m_high && y / m_band_rows != m_low / m_band_rows)
        send();
    m_low = m_low <= m_high ? std::min(m_low, y) : y;
    m_high = std::max(m_high, y + count - 1);
    auto* pixels = reinterpret_cast<std::uint32_t*>(m_buffer.data());
    return pixels + static_cast<std::size_t>(y % m_band_rows) * static_cast<std::size_t>(m_width);
}

std::span<std::uint32_t> PixelBands::row(int y) { return {rows(y, 1), static_cast<std::size_t>(m_width)}; }

void PixelBands::finish()
{
    if (m_low <= m_high)
        send();
}

void PixelBands::send()
{
    const int count = m_high - m_low + 1;
    std::uint32_t* first = reinterpret_cast<std::uint32_t*>(m_buffer.data())
                           + static_cast<std::size_t>(m_low % m_band_rows) * static_cast<std::size_t>(m_width);
    if (m_direct) {
        XImage image = direct_image(first, m_width, count);
        XPutImage(m_display, m_drawable, m_gc, &image, 0, 0, m_x, m_y + m_low, static_cast<unsigned>(m_width),
                  static_cast<unsigned>(count));
    } else {
        for (int r = 0; r < count; ++r)
            for (int column = 0; column < m_width; ++column)
                XPutPixel(m_converted, column, r,
                          m_connection.pixel(first[static_cast<std::size_t>(r) * m_width + column]));
        XPutImage(m_display, m_drawable, m_gc, m_converted, 0, 0, m_x, m_y + m_low, static_cast<unsigned>(m_width),
                  static_cast<unsigned>(count));
    }
    m_low = 1;
    m_high = 0;
}

}  // namespace win16
