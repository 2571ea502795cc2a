#include "x11/scaled_picture.h"

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace win16 {

ScaledPicture::ScaledPicture(const Picture& picture, int width, int height)
{
    const std::unique_ptr<Picture> reduced = picture.reduced(width, height);
    const Picture& decoded = reduced ? *reduced : picture;
    m_width = decoded.width();
    m_height = decoded.height();
    m_pixels = AnonymousMemory(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    if (m_pixels.empty())
        return;
    BufferSink sink(reinterpret_cast<std::uint32_t*>(m_pixels.data()), static_cast<std::size_t>(m_width), m_width);
    if (!decoded.decode({0, 0, m_width, m_height}, sink))
        m_pixels = AnonymousMemory();
}

void ScaledPicture::draw(int width, int height, Region part, std::uint32_t* pixels) const
{
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_x8r8g8b8, m_width, m_height,
                                                      reinterpret_cast<std::uint32_t*>(m_pixels.data()), m_width * 4);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, part.width, part.height, pixels, part.width * 4);
    // A pixel of the result spans this many of the picture's.
    const double scale_x = static_cast<double>(m_width) / width;
    const double scale_y = static_cast<double>(m_height) / height;
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(scale_x), pixman_double_to_fixed(scale_y));
    pixman_image_set_transform(source, &transform);
    // The edge pixels carry on beyond the picture, so its border does not fade.
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    if (scale_x <= 1 && scale_y <= 1) {
        pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    } else {
        int count = 0;
        pixman_fixed_t* parameters = pixman_filter_create_separable_convolution(
            &count, pixman_double_to_fixed(std::max(scale_x, 1.0)), pixman_double_to_fixed(std::max(scale_y, 1.0)),
            PIXMAN_KERNEL_LINEAR, PIXMAN_KERNEL_LINEAR, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
        pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, count);
        std::free(parameters);
    }
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, part.x, part.y, 0, 0, 0, 0, part.width,
                             part.height);
    pixman_image_unref(target);
    pixman_image_unref(source);
}

}  // namespace win16
