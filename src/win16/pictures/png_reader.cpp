// open_png, with libpng: every colour type and depth, palettes and
// transparency (its colour kept, as for bitmaps alpha is ignored), 16 bits
// cut to 8, interlaced or not. The headers are read and checked (size caps
// included) before any pixel memory is taken; a decode reads the file from
// its start again, only as far as the region's last row (an interlaced file
// to its end). A bad checksum of a critical chunk, a truncated stream, or
// too little image data is an error, not a picture.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <memory>

#include "gdi/dib.h"
#include "pictures/decoded_picture.h"
#include "pictures/jpeg_png_readers.h"

namespace win16 {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
// No ancillary chunk (text, profiles) may take more memory than this.
constexpr png_alloc_size_t kMaxChunkBytes = 8 << 20;

// What one pass over the file needs; libpng's errors jump back to the point
// that run() marked, so nothing in here has a destructor that a jump could
// skip but the decoder's own, which run's caller calls.
struct Decoder {
    static constexpr std::array<int, 0> reductions {};  // libpng shrinks nothing

    png_structp png = nullptr;
    png_infop info = nullptr;
    const picture::Source* file = nullptr;
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> chunk;
    std::span<const std::uint8_t> buffered;
    std::vector<std::uint8_t> rows;
    std::vector<std::uint8_t> scratch_row;

    explicit Decoder(const picture::Source& source) : file(&source)
    {
        png = png_create_read_struct(
            PNG_LIBPNG_VER_STRING, this, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
            [](png_structp, png_const_charp) {});
        if (!png)
            return;
        info = png_create_info_struct(png);
        png_set_read_fn(png, this, [](png_structp p, png_bytep out, png_size_t count) {
            static_cast<Decoder*>(png_get_io_ptr(p))->read(out, count);
        });
        png_set_user_limits(png, max_bitmap_side, max_bitmap_side);
        png_set_chunk_malloc_max(png, kMaxChunkBytes);
        png_set_benign_errors(png, 0);
    }
    ~Decoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void read(png_bytep out, std::size_t count)
    {
        while (count > 0) {
            if (buffered.empty()) {
                const auto next = file->read(offset, kChunkBytes, chunk);
                if (!next || next->empty())
                    png_error(png, "truncated");
                offset += next->size();
                buffered = *next;
            }
            const std::size_t part = std::min(count, buffered.size());
            std::copy_n(buffered.data(), part, out);
            buffered = buffered.subspan(part);
            out += part;
            count -= part;
        }
    }

    template <typename Step>
    bool run(Step step)
    {
        if (!png || !info)
            return false;
        if (setjmp(png_jmpbuf(png)) != 0)
            return false;
        step();
        return true;
    }

    bool read_header()
    {
        return run([&] { png_read_info(png, info); }) &&
            picture::fits_caps(png_get_image_width(png, info), png_get_image_height(png, info));
    }

    int width() const { return static_cast<int>(png_get_image_width(png, info)); }
    int height() const { return static_cast<int>(png_get_image_height(png, info)); }

    bool decode(Region region, RowSink& sink)
    {
        if (!read_header())
            return false;
        return run([&] {
            // Everything as 8-bit BGRX, which reads as 0x00RRGGBB.
            png_set_expand(png);
            png_set_scale_16(png);
            png_set_gray_to_rgb(png);
            png_set_strip_alpha(png);
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
            const int passes = png_set_interlace_handling(png);
            png_read_update_info(png, info);
            const std::size_t row_bytes = static_cast<std::size_t>(width()) * 4;
            if (png_get_rowbytes(png, info) != row_bytes)
                png_error(png, "unexpected row layout");
            scratch_row.resize(row_bytes);
            // An interlaced file fills each row over several passes, so the
            // region's rows are kept whole until the last one.
            const int kept = passes > 1 ? region.height : 1;
            rows.resize(row_bytes * static_cast<std::size_t>(kept));
            const int last = region.y + region.height;
            for (int pass = 0; pass < passes; ++pass) {
                for (int y = 0; y < (passes > 1 ? height() : last); ++y) {
                    const bool inside = y >= region.y && y < last;
                    std::uint8_t* row = inside ? rows.data() + (passes > 1 ? (y - region.y) * row_bytes : 0)
                                               : scratch_row.data();
                    png_read_row(png, row, nullptr);
                    if (inside && passes == 1)
                        hand_out(row, region, y - region.y, sink);
                }
            }
            if (passes > 1)
                for (int y = 0; y < region.height; ++y)
                    hand_out(rows.data() + y * row_bytes, region, y, sink);
        });
    }

    static void hand_out(const std::uint8_t* row, Region region, int y, RowSink& sink)
    {
        const std::span<std::uint32_t> out = sink.row(y);
        const std::uint8_t* in = row + static_cast<std::size_t>(region.x) * 4;
        for (std::size_t x = 0; x < out.size(); ++x, in += 4)
            out[x] = std::uint32_t {in[2]} << 16 | std::uint32_t {in[1]} << 8 | in[0];
    }
};

}  // namespace

std::unique_ptr<Picture> open_png(picture::Source source)
{
    const auto decoder = std::make_unique<Decoder>(source);
    if (!decoder->read_header())
        return nullptr;
    const int width = decoder->width();
    const int height = decoder->height();
    return std::make_unique<DecodedPicture<Decoder>>(width, height, std::move(source));
}

}  // namespace win16
