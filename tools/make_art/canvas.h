// A picture in the sixteen colours of the standard palette, and how it is
// written as a 4-bit BMP or PNG file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace make_art {

// The standard 16-colour palette in the order of the system palette.
enum Colour : std::uint8_t {
    black, dark_red, dark_green, dark_yellow, dark_blue, dark_magenta, dark_cyan, light_grey,
    dark_grey, red, green, yellow, blue, magenta, cyan, white,
};

inline constexpr std::array<std::uint32_t, 16> standard_palette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

class Canvas {
public:
    Canvas(int width, int height, Colour background)
        : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, background)
    {
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    Colour at(int x, int y) const { return m_pixels[index(x, y)]; }
    // Points outside the canvas are ignored, so shapes may overhang it.
    void set(int x, int y, Colour colour)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_pixels[index(x, y)] = colour;
    }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }

    int m_width;
    int m_height;
    std::vector<Colour> m_pixels;
};

// Writes the canvas as an uncompressed 4-bit BMP with the standard palette;
// false when the file cannot be written.
bool write_bmp4(const Canvas& canvas, const std::string& path);
// Writes the canvas as a 4-bit PNG with the standard palette, for desktops'
// menus and icon themes; false when the file cannot be written.
bool write_png4(const Canvas& canvas, const std::string& path);

Canvas draw_quill();      // the logo, 200 x 150
Canvas draw_tapestry();   // the icon, 32 x 32

}  // namespace make_art
