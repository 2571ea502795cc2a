// open_bmp, open_bmp_file and read_bmp: the headers are checked in full,
// against the file's size, before anything else of the file is read or any
// pixel memory is taken.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "gdi/bmp_layout.h"
#include "gdi/dib.h"
#include "kernel/anonymous_memory.h"
#include "kernel/file_descriptor.h"

namespace win16 {

namespace {

class BmpPicture final : public Picture {
public:
    // Uncompressed rows, read from bytes as they are decoded.
    BmpPicture(const bmp::Layout& layout, bmp::FileBytes bytes, FileDescriptor fd)
        : m_layout(layout), m_bytes(bytes), m_fd(std::move(fd))
    {
    }
    // An RLE stream, which owned holds when it is not the caller's.
    BmpPicture(const bmp::Layout& layout, std::span<const std::uint8_t> stream, AnonymousMemory owned)
        : m_layout(layout), m_bytes(stream), m_stream(stream), m_owned(std::move(owned))
    {
    }

    int width() const override { return m_layout.width; }
    int height() const override { return m_layout.height; }
    bool decode(Region region, RowSink& sink) const override
    {
        if (m_layout.compression == bmp::Compression::none)
            return bmp::decode_rows(m_layout, m_bytes, region, sink);
        return bmp::decode_rle(m_layout, m_stream, region, sink);
    }

private:
    bmp::Layout m_layout;
    bmp::FileBytes m_bytes;
    FileDescriptor m_fd;
    std::span<const std::uint8_t> m_stream;
    AnonymousMemory m_owned;
};

// An RLE picture whose whole stream holds up; nothing otherwise.
std::unique_ptr<Picture> checked_rle(const bmp::Layout& layout, std::span<const std::uint8_t> stream,
                                     AnonymousMemory owned)
{
    class NoRows final : public RowSink {
        std::span<std::uint32_t> row(int) override { return {}; }
    } no_rows;
    if (!bmp::decode_rle(layout, stream, Region {}, no_rows))
        return nullptr;
    return std::make_unique<BmpPicture>(layout, stream, std::move(owned));
}

}  // namespace

std::unique_ptr<Picture> open_bmp(std::span<const std::uint8_t> file)
{
    const std::optional<bmp::Layout> layout = bmp::parse_layout(file);
    if (!layout)
        return nullptr;
    if (layout->compression == bmp::Compression::none)
        return std::make_unique<BmpPicture>(*layout, bmp::FileBytes(file), FileDescriptor {});
    return checked_rle(*layout, file.subspan(layout->pixel_offset), AnonymousMemory {});
}

std::unique_ptr<Picture> open_bmp_file(const std::string& host_path)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    FileDescriptor fd(open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.valid() || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > max_bitmap_file_bytes)
        return nullptr;
    const auto file_size = static_cast<std::uint64_t>(status.st_size);
    std::vector<std::uint8_t> head;
    const auto head_size = static_cast<std::size_t>(std::min<std::uint64_t>(file_size, bmp::layout_head_bytes));
    const auto head_bytes = bmp::FileBytes(fd.get()).read(0, head_size, head);
    if (!head_bytes)
        return nullptr;
    const std::optional<bmp::Layout> layout = bmp::parse_layout(*head_bytes, file_size);
    if (!layout)
        return nullptr;
    if (layout->compression == bmp::Compression::none) {
        const int raw = fd.get();
        return std::make_unique<BmpPicture>(*layout, bmp::FileBytes(raw), std::move(fd));
    }
    // An RLE stream is decoded from its start, so it is read whole, into
    // memory that goes back to the system with the picture.
    const std::size_t stream_size = static_cast<std::size_t>(file_size) - layout->pixel_offset;
    AnonymousMemory stream(stream_size);
    if (stream_size > 0 &&
        (stream.empty() || !bmp::read_at(fd.get(), layout->pixel_offset, {stream.data(), stream_size})))
        return nullptr;
    const std::span<const std::uint8_t> bytes(stream.data(), stream_size);
    return checked_rle(*layout, bytes, std::move(stream));
}

std::optional<Image> decode_whole(const Picture& picture)
{
    Image image;
    image.width = picture.width();
    image.height = picture.height();
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    BufferSink sink(image.pixels.data(), static_cast<std::size_t>(image.width), image.width);
    if (!picture.decode({0, 0, image.width, image.height}, sink))
        return std::nullopt;
    return image;
}

std::optional<Image> read_bmp(std::span<const std::uint8_t> file)
{
    const std::unique_ptr<Picture> picture = open_bmp(file);
    if (!picture)
        return std::nullopt;
    return decode_whole(*picture);
}

}  // namespace win16
