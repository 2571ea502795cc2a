/*
 * Gives decoders one read by offset over memory or an open host file. The size noted at opening
 * bounds each later read, whichever of the two lies behind it.
 */
#include "gdi/picture_source.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "gdi/bmp_layout.h"
#include "gdi/dib.h"

namespace win16::picture {

bool fits_caps(std::int64_t width, std::int64_t height)
{
    // The sides are tested before the product, which therefore cannot overflow; 16384 x 4096 just
    // fits.
    return width >= 1 && height >= 1 && width <= max_bitmap_side && height <= max_bitmap_side &&
        width * height <= max_bitmap_pixels;
}

std::optional<std::span<const std::uint8_t>> Source::read(std::uint64_t offset, std::size_t size,
                                                          std::vector<std::uint8_t>& scratch) const
{
    // Testing offset first keeps the subtraction from wrapping: 8 bytes at 96 of 100 become 4.
    const std::size_t length = offset >= m_size ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(size, m_size - offset));
    if (!m_fd.valid())
        return m_memory.subspan(static_cast<std::size_t>(std::min<std::uint64_t>(offset, m_size)), length);
    scratch.resize(length);
    // A file that shrank since opening fails here, as read_at accepts no early end.
    if (!bmp::read_at(m_fd.get(), offset, scratch))
        return std::nullopt;
    return std::span<const std::uint8_t>(scratch);
}

std::optional<Source> open_file(const std::string& host_path, std::uint64_t max_bytes)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    FileDescriptor fd(open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.valid() || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > max_bytes)
        return std::nullopt;
    return Source(std::move(fd), static_cast<std::uint64_t>(status.st_size));
}

}  // namespace win16::picture
