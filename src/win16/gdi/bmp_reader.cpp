// read_bmp and read_bmp_file: the headers are checked in full before any
// pixel memory is taken; the file is read whole before it is parsed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "gdi/bmp_layout.h"
#include "gdi/dib.h"
#include "kernel/file_descriptor.h"

namespace win16 {

namespace {

// Reads up to size bytes; fewer when the file shrank meanwhile.
std::optional<std::vector<std::uint8_t>> read_whole(int fd, std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, bytes.data() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace

std::optional<Image> read_bmp(std::span<const std::uint8_t> file)
{
    const std::optional<bmp::Layout> layout = bmp::parse_layout(file);
    if (!layout)
        return std::nullopt;
    Image image;
    image.width = layout->width;
    image.height = layout->height;
    image.pixels.assign(static_cast<std::size_t>(layout->width) * static_cast<std::size_t>(layout->height),
                        layout->palette[0]);
    if (layout->compression == bmp::Compression::none)
        bmp::decode_rows(*layout, file, image);
    else if (!bmp::decode_rle(*layout, file, image))
        return std::nullopt;
    return image;
}

std::optional<Image> read_bmp_file(const std::string& host_path)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const FileDescriptor fd(open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > max_bitmap_file_bytes)
        return std::nullopt;
    const auto bytes = read_whole(fd.get(), static_cast<std::size_t>(status.st_size));
    if (!bytes)
        return std::nullopt;
    return read_bmp(*bytes);
}

}  // namespace win16
