// A picture whose every decode runs a fresh decoder over its source, so the
// picture itself holds only its size and where its bytes come from.
#pragma once

#include <memory>
#include <utility>

#include "gdi/picture_readers.h"

namespace win16 {

// Decoder: constructed from the source; decode(region, sink) reads it once.
template <typename Decoder>
class DecodedPicture final : public Picture {
public:
    DecodedPicture(int width, int height, picture::Source source)
        : m_width(width), m_height(height), m_source(std::move(source))
    {
    }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool decode(Region region, RowSink& sink) const override
    {
        const auto decoder = std::make_unique<Decoder>(m_source);
        return decoder->decode(region, sink);
    }

private:
    int m_width;
    int m_height;
    picture::Source m_source;
};

}  // namespace win16
