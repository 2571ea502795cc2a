// Parsing and validation of BMP headers: the 14-byte file header, then an
// info header of one of three families told apart by its size:
//   12            OS/2 1.x core header: 16-bit sizes, 3-byte palette entries
//   40 52 56 108 124
//                 Windows BITMAPINFOHEADER and its V2..V5 extensions
//   other 16..64  OS/2 2.x header, possibly cut short; absent fields are zero
// Every value is checked before it is used, in 64-bit arithmetic.
#include <algorithm>
#include <bit>

#include "gdi/bmp_layout.h"
#include "gdi/little_endian.h"

namespace win16::bmp {

namespace {

constexpr std::size_t file_header_size = 14;

// Compression codes as the headers store them.
enum : std::uint32_t {
    code_rgb = 0,
    code_rle8 = 1,
    code_rle4 = 2,
    code_bitfields = 3,  // OS/2 2.x: Huffman 1D
    code_alphabitfields = 6,
};

enum class Family { core, windows, os2 };

std::optional<Family> family_of(std::uint32_t header_size)
{
    switch (header_size) {
    case 12:
        return Family::core;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        return Family::windows;
    default:
        if (header_size >= 16 && header_size <= 64)
            return Family::os2;
        return std::nullopt;
    }
}

// The info header's fields by their offset inside it. A field that a short
// header does not hold reads as zero.
class InfoHeader {
public:
    InfoHeader(std::span<const std::uint8_t> file, std::size_t size) : m_file(file), m_size(size) {}

    std::uint16_t u16(std::size_t offset) const
    {
        return offset + 2 <= m_size ? load_le16(m_file, file_header_size + offset) : 0;
    }
    std::uint32_t u32(std::size_t offset) const
    {
        return offset + 4 <= m_size ? load_le32(m_file, file_header_size + offset) : 0;
    }

private:
    std::span<const std::uint8_t> m_file;
    std::size_t m_size;
};

// A colour mask must be one run of set bits inside the pixel.
std::optional<Channel> channel_of(std::uint32_t mask, int bit_count)
{
    if (mask == 0 || (bit_count < 32 && (mask >> bit_count) != 0))
        return std::nullopt;
    const int shift = std::countr_zero(mask);
    const std::uint32_t run = mask >> shift;
    if ((run & (run + 1)) != 0)
        return std::nullopt;
    return Channel{shift, std::popcount(run)};
}

bool set_channels(Layout& layout, std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    if ((red & green) != 0 || (red & blue) != 0 || (green & blue) != 0)
        return false;
    const std::uint32_t masks[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        const std::optional<Channel> channel = channel_of(masks[i], layout.bit_count);
        if (!channel)
            return false;
        layout.channels[i] = *channel;
    }
    return true;
}

// Maps the stored compression code to ours and checks that it fits the bit
// count. The bit-field codes leave the compression "none", with masks.
bool set_compression(Layout& layout, Family family, std::uint32_t code)
{
    const int bits = layout.bit_count;
    switch (code) {
    case code_rgb:
        return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case code_rle8:
        layout.compression = Compression::rle8;
        return bits == 8 && !layout.top_down;
    case code_rle4:
        layout.compression = Compression::rle4;
        return bits == 4 && !layout.top_down;
    case code_bitfields:
    case code_alphabitfields:
        return family == Family::windows && (bits == 16 || bits == 32);
    default:
        // JPEG, PNG, CMYK, OS/2 RLE24 and codes nobody defined.
        return false;
    }
}

// Reads the colour table that starts at table_at and ends no later than the
// pixels. A count the header states must fit there; the implied full table
// is cut to what fits, as OS/2 1.x files with short tables need.
bool read_palette(Layout& layout, std::span<const std::uint8_t> file, std::size_t table_at, std::uint32_t stated,
                  std::size_t entry_size)
{
    const std::uint32_t most = std::uint32_t{1} << layout.bit_count;
    if (stated > most)
        return false;
    const std::size_t room = (layout.pixel_offset - table_at) / entry_size;
    if (stated > room)
        return false;
    const std::size_t count = stated != 0 ? stated : std::min<std::size_t>(most, room);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = table_at + i * entry_size;
        layout.palette[i] = std::uint32_t{file[at + 2]} << 16 | std::uint32_t{file[at + 1]} << 8 | file[at];
    }
    return true;
}

// The fields every family has, widened to 64 bits.
struct InfoFields {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: top-down
    std::uint32_t planes = 0;
    int bit_count = 0;
    std::uint32_t compression = code_rgb;
    std::uint32_t colours_used = 0;
};

InfoFields read_info_fields(const InfoHeader& info, Family family)
{
    if (family == Family::core)
        return {info.u16(4), info.u16(6), info.u16(8), info.u16(10)};
    return {static_cast<std::int32_t>(info.u32(4)), static_cast<std::int32_t>(info.u32(8)), info.u16(12),
            info.u16(14), info.u32(16), info.u32(32)};
}

// Sets the channels of 16- and 32-bit pixels: masks follow a 40-byte header
// or sit inside the V2 and later ones; without bit-field compression the
// 5-5-5 and 8-8-8 defaults hold. Returns where the colour table starts.
std::optional<std::size_t> read_masks(Layout& layout, std::span<const std::uint8_t> file, const InfoHeader& info,
                                      std::size_t header_size, std::uint32_t compression)
{
    const std::size_t after_header = file_header_size + header_size;
    if (compression != code_bitfields && compression != code_alphabitfields) {
        if (layout.bit_count == 16)
            set_channels(layout, 0x7c00, 0x03e0, 0x001f);
        else if (layout.bit_count == 32)
            set_channels(layout, 0xff0000, 0x00ff00, 0x0000ff);
        return after_header;
    }
    if (header_size > 40)
        return set_channels(layout, info.u32(40), info.u32(44), info.u32(48)) ? std::optional(after_header)
                                                                               : std::nullopt;
    const std::size_t table_at = after_header + (compression == code_alphabitfields ? 16 : 12);
    if (table_at > layout.pixel_offset ||
        !set_channels(layout, load_le32(file, after_header), load_le32(file, after_header + 4),
                      load_le32(file, after_header + 8)))
        return std::nullopt;
    return table_at;
}

}  // namespace

std::optional<Layout> parse_layout(std::span<const std::uint8_t> head, std::uint64_t file_size)
{
    if (head.size() < file_header_size + 4 || head.size() > file_size || head[0] != 'B' || head[1] != 'M')
        return std::nullopt;
    // A file shorter than its header says has been cut short. A smaller size,
    // zero included, is a common writer's slip and harmless.
    if (load_le32(head, 2) > file_size)
        return std::nullopt;
    Layout layout;
    layout.pixel_offset = load_le32(head, 10);
    const std::uint32_t header_size = load_le32(head, file_header_size);
    const std::optional<Family> family = family_of(header_size);
    if (!family || file_header_size + header_size > head.size() || layout.pixel_offset > file_size)
        return std::nullopt;

    const InfoHeader info(head, header_size);
    const InfoFields fields = read_info_fields(info, *family);
    const std::int64_t width = fields.width;
    const std::int64_t height = fields.height < 0 ? -fields.height : fields.height;
    if (fields.planes != 1 || width < 1 || width > max_bitmap_side || height < 1 || height > max_bitmap_side ||
        width * height > max_bitmap_pixels)
        return std::nullopt;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.top_down = fields.height < 0;
    layout.bit_count = fields.bit_count;
    if (!set_compression(layout, *family, fields.compression))
        return std::nullopt;

    // Masks and colour table end before the pixels, which lie inside the
    // file, and no later than a full table after the largest header, so
    // inside head.
    const std::optional<std::size_t> table_at = read_masks(layout, head, info, header_size, fields.compression);
    if (!table_at || *table_at > layout.pixel_offset)
        return std::nullopt;
    // Tables beside 16-, 24- and 32-bit pixels only help 256-colour displays.
    if (layout.bit_count <= 8 &&
        !read_palette(layout, head, *table_at, fields.colours_used, *family == Family::core ? 3 : 4))
        return std::nullopt;

    layout.row_stride = static_cast<std::size_t>((width * layout.bit_count + 31) / 32 * 4);
    if (layout.compression == Compression::none &&
        static_cast<std::uint64_t>(layout.row_stride) * layout.height > file_size - layout.pixel_offset)
        return std::nullopt;
    return layout;
}

}  // namespace win16::bmp
