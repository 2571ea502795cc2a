// A picture file that has been checked but not decoded: a front end asks for
// the part that shows and only that part is read and decoded, straight into
// the rows the front end hands out. Each file format is one Picture class.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace win16 {

// A rectangle of a picture, in pixels from its top left corner.
struct Region {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where decoded rows go. row(y) hands out row y of the region (0 is its top)
// as region.width pixels of 0x00RRGGBB. The decoder asks for every row of the
// region once, in the order the file holds them, and writes each whole before
// it asks for the next.
class RowSink {
public:
    virtual std::span<std::uint32_t> row(int y) = 0;

protected:
    ~RowSink() = default;
};

// Rows laid out one after another in memory, `stride` pixels apart.
class BufferSink final : public RowSink {
public:
    BufferSink(std::uint32_t* pixels, std::size_t stride, int width) : m_pixels(pixels), m_stride(stride), m_width(width) {}
    std::span<std::uint32_t> row(int y) override
    {
        return {m_pixels + static_cast<std::size_t>(y) * m_stride, static_cast<std::size_t>(m_width)};
    }

private:
    std::uint32_t* m_pixels;
    std::size_t m_stride;
    int m_width;
};

class Picture {
public:
    virtual ~Picture() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Decodes region, which lies inside the picture, into sink. False when
    // the file no longer holds what its check found (it shrank or changed
    // meanwhile); the rows handed out may then be partly written.
    virtual bool decode(Region region, RowSink& sink) const = 0;
    // The picture as its decoder makes it while shrinking it by a whole
    // divisor (JPEG's DCT gives 1/2, 1/4 and 1/8 for a fraction of the work
    // of a whole decode): the smallest such size still at least width x
    // height, so a picture drawn far smaller than it is decodes at little
    // more than the size it shows. Nothing when no reduction is that large
    // or the format offers none; the copy reads the same file and outlives
    // this one.
    virtual std::unique_ptr<Picture> reduced(int /*width*/, int /*height*/) const { return nullptr; }
};

}  // namespace win16
