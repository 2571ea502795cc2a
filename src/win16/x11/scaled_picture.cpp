#include "x11/scaled_picture.h"

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace win16 {

namespace {

// pixels (width x height) with each block of block_x x block_y averaged into
// one pixel; the blocks at the right and bottom edges may be partial and
// average what they hold. Empty when the memory is refused.
AnonymousMemory box_reduced(const std::uint32_t* __restrict pixels, int width, int height, int block_x, int block_y,
                            int reduced_width, int reduced_height)
{
    AnonymousMemory reduced(static_cast<std::size_t>(reduced_width) * static_cast<std::size_t>(reduced_height) * 4);
    if (reduced.empty())
        return reduced;
    auto* out = reinterpret_cast<std::uint32_t*>(reduced.data());
    const std::size_t columns = static_cast<std::size_t>(width);
    // Each column's blue, green and red summed down a block's rows (at most
    // 255 x 16384, which fits), each channel in an array of its own so that
    // the sums vectorise; then across the block's columns.
    std::vector<std::uint32_t> column_sums(columns * 3);
    std::uint32_t* __restrict blue = column_sums.data();
    std::uint32_t* __restrict green = blue + columns;
    std::uint32_t* __restrict red = green + columns;
    for (int block_row = 0; block_row < reduced_height; ++block_row) {
        std::fill(column_sums.begin(), column_sums.end(), 0);
        const int top = block_row * block_y;
        const int rows = std::min(block_y, height - top);
        for (int y = top; y < top + rows; ++y) {
            const std::uint32_t* __restrict row = pixels + static_cast<std::size_t>(y) * columns;
            for (std::size_t x = 0; x < columns; ++x) {
                blue[x] += row[x] & 0xff;
                green[x] += (row[x] >> 8) & 0xff;
                red[x] += (row[x] >> 16) & 0xff;
            }
        }
        std::uint32_t* out_row = out + static_cast<std::size_t>(block_row) * static_cast<std::size_t>(reduced_width);
        for (int block_column = 0; block_column < reduced_width; ++block_column) {
            const int left = block_column * block_x;
            const int count = std::min(block_x, width - left);
            std::uint64_t sums[3] = {};
            for (int x = left; x < left + count; ++x) {
                sums[0] += blue[x];
                sums[1] += green[x];
                sums[2] += red[x];
            }
            const double inverse = 1.0 / (static_cast<double>(count) * rows);
            std::uint32_t pixel = 0;
            for (int channel = 0; channel < 3; ++channel)
                pixel |= static_cast<std::uint32_t>(static_cast<double>(sums[channel]) * inverse + 0.5) << (8 * channel);
            out_row[block_column] = pixel;
        }
    }
    return reduced;
}

}  // namespace

ScaledPicture::ScaledPicture(const Picture& picture, int width, int height)
{
    const std::unique_ptr<Picture> reduced = picture.reduced(width, height);
    const Picture& decoded = reduced ? *reduced : picture;
    const int decoded_width = decoded.width();
    const int decoded_height = decoded.height();
    m_pixels = AnonymousMemory(static_cast<std::size_t>(decoded_width) * static_cast<std::size_t>(decoded_height) * 4);
    if (m_pixels.empty())
        return;
    auto* pixels = reinterpret_cast<std::uint32_t*>(m_pixels.data());
    BufferSink sink(pixels, static_cast<std::size_t>(decoded_width), decoded_width);
    if (!decoded.decode({0, 0, decoded_width, decoded_height}, sink)) {
        m_pixels = AnonymousMemory();
        return;
    }
    // Whole blocks are averaged first, so that pixman is left a factor under
    // two, which its bilinear filter covers without skipping any pixel.
    const int block_x = std::max(1, decoded_width / std::max(1, width));
    const int block_y = std::max(1, decoded_height / std::max(1, height));
    m_width = (decoded_width + block_x - 1) / block_x;
    m_height = (decoded_height + block_y - 1) / block_y;
    m_extent_x = static_cast<double>(decoded_width) / block_x;
    m_extent_y = static_cast<double>(decoded_height) / block_y;
    if (block_x > 1 || block_y > 1)
        m_pixels = box_reduced(pixels, decoded_width, decoded_height, block_x, block_y, m_width, m_height);
}

void ScaledPicture::draw(int width, int height, Region part, std::uint32_t* pixels) const
{
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_x8r8g8b8, m_width, m_height,
                                                      reinterpret_cast<std::uint32_t*>(m_pixels.data()), m_width * 4);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, part.width, part.height, pixels, part.width * 4);
    // A pixel of the result spans this many of the picture's.
    const double scale_x = m_extent_x / width;
    const double scale_y = m_extent_y / height;
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(scale_x), pixman_double_to_fixed(scale_y));
    pixman_image_set_transform(source, &transform);
    // The edge pixels carry on beyond the picture, so its border does not fade.
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    // Up to a factor of two, bilinear sampling weighs every pixel of the
    // picture; beyond (a monitor smaller than the size the picture was
    // reduced for) the pixels each result pixel covers are averaged.
    if (scale_x <= 2 && scale_y <= 2) {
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
