// Pixels put into a drawable a band of rows at a time, from one buffer of a
// few rows that every band uses again. A picture as large as the screen
// then reaches the server down the socket without memory of its size being
// taken on either side: fresh pages cost far more than the copies (8 MB of
// them about 10 ms, against well under a millisecond to copy 8 MB), and
// shared memory for the whole picture would be fresh pages in both this
// process and the server.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <span>

#include "gdi/picture.h"
#include "kernel/anonymous_memory.h"
#include "x11/wallpaper_connection.h"

namespace win16 {

class PixelBands final : public RowSink {
public:
    // For width x height pixels of 0x00RRGGBB at (x, y) of drawable;
    // converted to the visual's layout when the server does not take them as
    // they are.
    PixelBands(const WallpaperConnection& connection, Drawable drawable, GC gc, int width, int height, int x, int y);
    ~PixelBands();
    PixelBands(const PixelBands&) = delete;
    PixelBands& operator=(const PixelBands&) = delete;

    // True when the memory for a band was refused.
    bool empty() const { return m_buffer.empty(); }
    // How many rows a band holds; bands start at multiples of it.
    int band_rows() const { return m_band_rows; }
    // Rows y to y + count - 1 (all in one band), one after another, to be
    // written before the next rows are asked for. Rows come in order, up or
    // down; a band goes to the server when rows of another are asked for.
    std::uint32_t* rows(int y, int count);
    std::span<std::uint32_t> row(int y) override;
    // Sends the rows written since the last band went.
    void finish();

private:
    void send();

    Display* m_display;
    Drawable m_drawable;
    GC m_gc;
    int m_width;
    int m_x;
    int m_y;
    int m_band_rows;
    bool m_direct;
    AnonymousMemory m_buffer;
    // The visual's layout, when the pixels must be converted.
    const WallpaperConnection& m_connection;
    XImage* m_converted = nullptr;
    AnonymousMemory m_converted_buffer;
    // The rows written and not yet sent: none when m_low > m_high.
    int m_low = 1;
    int m_high = 0;
};

}  // namespace win16
