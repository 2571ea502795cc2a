// A picture whose every decode runs a fresh decoder over its source, so the
// picture itself holds only its size and where its bytes come from.
#pragma once

#include <array>
#include <memory>
#include <utility>

#include "gdi/picture_readers.h"

namespace win16 {

// Decoder: constructed from the source; decode(region, sink) reads it once.
// Decoder::reductions lists the divisors it can shrink the picture by while
// it decodes, largest first (a side of n pixels becomes n / d rounded up);
// a decoder that lists any decodes with decode(region, sink, divisor).
template <typename Decoder>
class DecodedPicture final : public Picture {
public:
    DecodedPicture(int width, int height, picture::Source source)
        : DecodedPicture(width, height, std::make_shared<const picture::Source>(std::move(source)), 1)
    {
    }
    int width() const override { return shrunk(m_width, m_divisor); }
    int height() const override { return shrunk(m_height, m_divisor); }
    bool decode(Region region, RowSink& sink) const override
    {
        const auto decoder = std::make_unique<Decoder>(*m_source);
        if constexpr (Decoder::reductions.empty())
            return decoder->decode(region, sink);
        else
            return decoder->decode(region, sink, m_divisor);
    }
    std::unique_ptr<Picture> reduced(int width, int height) const override
    {
        for (const int divisor : Decoder::reductions)
            if (shrunk(m_width, divisor) >= width && shrunk(m_height, divisor) >= height)
                return std::unique_ptr<Picture>(new DecodedPicture(m_width, m_height, m_source, divisor));
        return nullptr;
    }

private:
    DecodedPicture(int width, int height, std::shared_ptr<const picture::Source> source, int divisor)
        : m_width(width), m_height(height), m_source(std::move(source)), m_divisor(divisor)
    {
    }
    static int shrunk(int side, int divisor) { return (side + divisor - 1) / divisor; }

    // The file's own size; the picture's is that shrunk by m_divisor.
    int m_width;
    int m_height;
    std::shared_ptr<const picture::Source> m_source;
    int m_divisor;
};

}  // namespace win16
