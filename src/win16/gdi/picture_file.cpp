// open_picture_file: which reader a file goes to is told by its first bytes.
#include <algorithm>
#include <array>

#include "gdi/dib.h"
#include "gdi/picture_readers.h"

namespace win16 {

namespace {

constexpr std::array<std::uint8_t, 3> kJpegStart = {0xFF, 0xD8, 0xFF};
constexpr std::array<std::uint8_t, 8> kPngStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Borrowed, not owned: the table must stay alive while installed. While this is null, JPEG and PNG
// files are refused.
const PictureReaders* g_readers = nullptr;

template <std::size_t N>
bool starts_with(std::span<const std::uint8_t> head, const std::array<std::uint8_t, N>& start)
{
    // The size test comes first, so a head shorter than the signature is not compared past its
    // end.
    return head.size() >= N && std::equal(start.begin(), start.end(), head.begin());
}

}  // namespace

void install_picture_readers(const PictureReaders* readers) { g_readers = readers; }

std::unique_ptr<Picture> open_picture_file(const std::string& host_path)
{
    std::optional<picture::Source> source = picture::open_file(host_path, max_bitmap_file_bytes);
    if (!source)
        return nullptr;
    std::vector<std::uint8_t> scratch;
    // Eight bytes cover the longer signature; a smaller file gives a shorter head, not a failure.
    const auto head = source->read(0, kPngStart.size(), scratch);
    if (!head)
        return nullptr;
    // The reader takes over the open descriptor, so it reads the same file whose start was
    // matched.
    if (starts_with(*head, kJpegStart))
        return g_readers ? g_readers->open_jpeg(std::move(*source)) : nullptr;
    if (starts_with(*head, kPngStart))
        return g_readers ? g_readers->open_png(std::move(*source)) : nullptr;
    return open_bmp_file(host_path);
}

}  // namespace win16
