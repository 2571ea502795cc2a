// Uncompressed BMP rows: packed palette indices of 1, 2, 4 or 8 bits (the
// leftmost pixel in the high bits), 16- and 32-bit pixels taken apart by
// their colour masks, and 24-bit blue-green-red triples. Only the bytes of
// the rows and columns asked for are read, a run of whole rows at a time
// when most of each row is wanted.
#include <unistd.h>
#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

#include <algorithm>
#include <cerrno>

#include "gdi/bmp_layout.h"
#include "gdi/little_endian.h"

namespace win16::bmp {

namespace {

// Widens a colour of the given number of bits to 8 by repeating its bit
// pattern, so that the ends of the range stay black and full (5-bit 31 is
// 255). Colours wider than 8 bits keep their top 8.
std::uint32_t widen(std::uint32_t value, int bits)
{
    if (bits >= 8)
        return value >> (bits - 8);
    std::uint32_t wide = 0;
    for (int filled = 0; filled < 8; filled += bits)
        wide |= (value << (8 - bits)) >> filled;
    return wide;
}

std::uint32_t masked_colour(const Layout& layout, std::uint32_t pixel)
{
    std::uint32_t rgb = 0;
    for (const Channel& channel : layout.channels) {
        const std::uint64_t all_ones = (std::uint64_t{1} << channel.bits) - 1;
        const auto value = static_cast<std::uint32_t>((pixel >> channel.shift) & all_ones);
        rgb = rgb << 8 | widen(value, channel.bits);
    }
    return rgb;
}

#if defined(__x86_64__)
// Blue-green-red triples to 0x00RRGGBB, four pixels with one byte shuffle,
// where the processor has one (SSSE3): converting a screenful of 24-bit
// rows a word at a time was a fifth of a change's processor time. Returns
// how many pixels it did. Each load takes sixteen bytes for the twelve it
// uses, so it stops short of the row's last four bytes.
__attribute__((target("ssse3"))) std::size_t expand_triples_ssse3(std::span<const std::uint8_t> row,
                                                                  std::span<std::uint32_t> out)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    std::size_t x = 0;
    for (; x + 4 <= out.size() && 3 * x + 16 <= row.size(); x += 4) {
        const __m128i triples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.data() + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + x), _mm_shuffle_epi8(triples, spread));
    }
    return x;
}

std::size_t expand_triples(std::span<const std::uint8_t> row, std::span<std::uint32_t> out)
{
    static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
    return has_ssse3 ? expand_triples_ssse3(row, out) : 0;
}
#else
std::size_t expand_triples(std::span<const std::uint8_t>, std::span<std::uint32_t>) { return 0; }
#endif

// Decodes out.size() pixels from row, whose first pixel starts first_bit
// bits into it (always 0 from 8 bits up).
void decode_row(const Layout& layout, std::span<const std::uint8_t> row, unsigned first_bit,
                std::span<std::uint32_t> out)
{
    switch (layout.bit_count) {
    case 16:
        for (std::size_t x = 0; x < out.size(); ++x)
            out[x] = masked_colour(layout, load_le16(row, 2 * x));
        break;
    case 24: {
        // What the shuffle leaves (the row's end, or all of it without one):
        // four pixels from three 32-bit words at a time, the rest a byte at
        // a time.
        std::size_t x = expand_triples(row, out);
        for (; x + 4 <= out.size(); x += 4) {
            const std::size_t at = 3 * x;
            const std::uint32_t first = load_le32(row, at), second = load_le32(row, at + 4),
                                third = load_le32(row, at + 8);
            out[x] = first & 0xffffff;
            out[x + 1] = (first >> 24 | second << 8) & 0xffffff;
            out[x + 2] = (second >> 16 | third << 16) & 0xffffff;
            out[x + 3] = third >> 8;
        }
        for (; x < out.size(); ++x) {
            const std::size_t at = 3 * x;
            out[x] = std::uint32_t{row[at + 2]} << 16 | std::uint32_t{row[at + 1]} << 8 | row[at];
        }
        break;
    }
    case 32:
        for (std::size_t x = 0; x < out.size(); ++x)
            out[x] = masked_colour(layout, load_le32(row, 4 * x));
        break;
    case 8:
        // The commonest palette depth by itself: a byte a pixel, no shifts.
        for (std::size_t x = 0; x < out.size(); ++x)
            out[x] = layout.palette[row[x]];
        break;
    default: {
        const auto bits = static_cast<std::size_t>(layout.bit_count);
        const std::uint32_t index_mask = (std::uint32_t{1} << bits) - 1;
        for (std::size_t x = 0; x < out.size(); ++x) {
            const std::size_t bit = first_bit + x * bits;
            const auto shift = static_cast<unsigned>(8 - bits - bit % 8);
            out[x] = layout.palette[(row[bit / 8] >> shift) & index_mask];
        }
        break;
    }
    }
}

// Whole rows are read this many bytes at a time at most.
constexpr std::size_t chunk_bytes = 64 * 1024;

}  // namespace

bool read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> into)
{
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = pread(fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::span<const std::uint8_t>> FileBytes::read(std::uint64_t offset, std::size_t size,
                                                             std::vector<std::uint8_t>& scratch) const
{
    if (m_fd < 0) {
        if (offset > m_memory.size() || size > m_memory.size() - offset)
            return std::nullopt;
        return m_memory.subspan(static_cast<std::size_t>(offset), size);
    }
    scratch.resize(size);
    if (!read_at(m_fd, offset, scratch))
        return std::nullopt;
    return std::span<const std::uint8_t>(scratch);
}

bool decode_rows(const Layout& layout, const FileBytes& file, Region region, RowSink& sink)
{
    const auto bits = static_cast<std::uint64_t>(layout.bit_count);
    const std::uint64_t first_bit = static_cast<std::uint64_t>(region.x) * bits;
    const auto skip = static_cast<std::size_t>(first_bit / 8);
    const std::uint64_t end_bit = static_cast<std::uint64_t>(region.x + region.width) * bits;
    const auto wanted = static_cast<std::size_t>((end_bit + 7) / 8) - skip;
    const std::size_t stride = layout.row_stride;
    // Rows in the order the file holds them, so reads go forward.
    const int first_row = layout.top_down ? region.y : layout.height - region.y - region.height;
    // When most of a row is wanted, several whole rows go in one read.
    const std::size_t rows_per_read = wanted * 2 < stride ? 1 : std::max<std::size_t>(1, chunk_bytes / stride);
    std::vector<std::uint8_t> scratch;
    for (int done = 0; done < region.height;) {
        const int count =
            static_cast<int>(std::min<std::size_t>(rows_per_read, static_cast<std::size_t>(region.height - done)));
        const std::uint64_t at = layout.pixel_offset + static_cast<std::uint64_t>(first_row + done) * stride;
        const auto bytes = count == 1 ? file.read(at + skip, wanted, scratch)
                                      : file.read(at, static_cast<std::size_t>(count) * stride, scratch);
        if (!bytes)
            return false;
        for (int i = 0; i < count; ++i) {
            const int file_row = first_row + done + i;
            const int y = layout.top_down ? file_row - region.y : layout.height - 1 - file_row - region.y;
            const std::span<const std::uint8_t> row =
                count == 1 ? *bytes : bytes->subspan(static_cast<std::size_t>(i) * stride + skip, wanted);
            decode_row(layout, row, static_cast<unsigned>(first_bit % 8), sink.row(y));
        }
        done += count;
    }
    return true;
}

}  // namespace win16::bmp
