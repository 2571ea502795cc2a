// open_jpeg and open_jpeg_file, with libjpeg-turbo: baseline and
// progressive files in grey, YCbCr, RGB, CMYK or YCCK, whole or shrunk by
// the DCT to 1/2, 1/4 or 1/8. The headers are read and checked (size caps
// included) before any pixel memory is taken; a decode reads the file from
// its start again, only as far as the region's last row, and cuts the rows
// to the region's columns. A decode fails on a
// truncated or corrupt stream rather than showing what libjpeg makes up.
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

#include "pictures/decoded_picture.h"
#include "pictures/jpeg_png_readers.h"

namespace win16 {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// What one pass over the file needs; libjpeg's error handler jumps back to
// the point that run() marked, so nothing in here has a destructor that a
// jump could skip but the decoder's own, which run's caller calls.
struct Decoder {
    // The DCT scalings that cost a fraction of a whole decode.
    static constexpr std::array reductions {8, 4, 2};

    jpeg_decompress_struct cinfo {};
    jpeg_error_mgr errors {};
    jpeg_source_mgr source {};
    std::jmp_buf jump {};
    const picture::Source* bytes = nullptr;
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> chunk;
    std::vector<std::uint8_t> row;

    explicit Decoder(const picture::Source& file) : bytes(&file)
    {
        cinfo.err = jpeg_std_error(&errors);
        errors.error_exit = [](j_common_ptr c) { std::longjmp(owner(c).jump, 1); };
        errors.output_message = [](j_common_ptr) {};
        // A warning means the data is damaged (cut short, a marker where
        // data should be): refused, but for stray bytes between segments,
        // which cameras write.
        errors.emit_message = [](j_common_ptr c, int level) {
            if (level < 0 && c->err->msg_code != JWRN_EXTRANEOUS_DATA)
                std::longjmp(owner(c).jump, 1);
        };
        jpeg_create_decompress(&cinfo);
        cinfo.client_data = this;
        source.init_source = [](j_decompress_ptr) {};
        source.fill_input_buffer = [](j_decompress_ptr c) -> boolean { return owner(c).fill(); };
        source.skip_input_data = [](j_decompress_ptr c, long count) { owner(c).skip(count); };
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = [](j_decompress_ptr) {};
        cinfo.src = &source;
    }
    ~Decoder() { jpeg_destroy_decompress(&cinfo); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    static Decoder& owner(j_common_ptr c) { return *static_cast<Decoder*>(c->client_data); }
    static Decoder& owner(j_decompress_ptr c) { return *static_cast<Decoder*>(c->client_data); }

    // The next chunk of the file; the end of the file before the end of
    // the image is an error, not the fake end marker libjpeg would insert.
    boolean fill()
    {
        const std::optional<std::span<const std::uint8_t>> next = bytes->read(offset, kChunkBytes, chunk);
        if (!next || next->empty())
            ERREXIT(&cinfo, JERR_INPUT_EOF);
        offset += next->size();
        source.next_input_byte = next->data();
        source.bytes_in_buffer = next->size();
        return TRUE;
    }
    void skip(long count)
    {
        if (count <= 0)
            return;
        const auto wanted = static_cast<std::size_t>(count);
        if (wanted <= source.bytes_in_buffer) {
            source.next_input_byte += wanted;
            source.bytes_in_buffer -= wanted;
            return;
        }
        offset += wanted - source.bytes_in_buffer;
        source.bytes_in_buffer = 0;
        fill();
    }

    // Runs step with libjpeg's errors caught: false when one came.
    template <typename Step>
    bool run(Step step)
    {
        if (setjmp(jump) != 0)
            return false;
        step();
        return true;
    }

    // Reads the headers and checks the size; false for a file that is no
    // JPEG or is too large.
    bool read_header()
    {
        const bool read = run([&] {
            jpeg_save_markers(&cinfo, JPEG_APP0 + 14, 0xFFFF);  // Adobe: how CMYK is stored
            jpeg_read_header(&cinfo, TRUE);
        });
        return read && picture::fits_caps(static_cast<std::int64_t>(cinfo.image_width),
                                          static_cast<std::int64_t>(cinfo.image_height));
    }

    bool is_cmyk() const { return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK; }

    // Adobe's files store CMYK inverted; the others as it is.
    bool inverted_cmyk() const
    {
        for (jpeg_saved_marker_ptr marker = cinfo.marker_list; marker; marker = marker->next)
            if (marker->marker == JPEG_APP0 + 14 && marker->data_length >= 5 &&
                std::equal(marker->data, marker->data + 5, "Adobe"))
                return true;
        return false;
    }

    // Decodes region of the picture shrunk by divisor.
    bool decode(Region region, RowSink& sink, int divisor)
    {
        if (!read_header())
            return false;
        const bool cmyk = is_cmyk();
        const bool inverted = cmyk && inverted_cmyk();
        return run([&] {
            cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
            cinfo.scale_num = 1;
            cinfo.scale_denom = static_cast<unsigned>(divisor);
            jpeg_calc_output_dimensions(&cinfo);
            if (static_cast<std::int64_t>(cinfo.output_width) < std::int64_t {region.x} + region.width
                || static_cast<std::int64_t>(cinfo.output_height) < std::int64_t {region.y} + region.height)
                ERREXIT(&cinfo, JERR_BAD_CROP_SPEC);  // a region outside the picture
            jpeg_start_decompress(&cinfo);
            // Whole rows, from the top: libjpeg's own cropping and skipping
            // make rows that differ from the whole's with some samplings.
            row.resize(static_cast<std::size_t>(cinfo.output_width) * 4);
            JSAMPROW rows[] = {row.data()};
            for (int y = 0; y < region.y; ++y)
                jpeg_read_scanlines(&cinfo, rows, 1);
            for (int y = 0; y < region.height; ++y) {
                jpeg_read_scanlines(&cinfo, rows, 1);
                const std::span<std::uint32_t> out = sink.row(y);
                const std::uint8_t* in = row.data() + static_cast<std::size_t>(region.x) * 4;
                for (std::size_t x = 0; x < out.size(); ++x, in += 4)
                    out[x] = cmyk ? cmyk_pixel(in, inverted)
                                  : std::uint32_t {in[2]} << 16 | std::uint32_t {in[1]} << 8 | in[0];
            }
            jpeg_abort_decompress(&cinfo);
        });
    }

    // CMYK as printers mix it, without a colour profile: each ink takes its
    // share of the light the black ink lets through.
    static std::uint32_t cmyk_pixel(const std::uint8_t* in, bool inverted)
    {
        const auto light = [&](int i) { return inverted ? in[i] : 255 - in[i]; };
        const int k = light(3);
        const auto channel = [&](int i) { return static_cast<std::uint32_t>((light(i) * k + 127) / 255); };
        return channel(0) << 16 | channel(1) << 8 | channel(2);
    }
};

}  // namespace

std::unique_ptr<Picture> open_jpeg(picture::Source source)
{
    const auto decoder = std::make_unique<Decoder>(source);
    if (!decoder->read_header())
        return nullptr;
    const int width = static_cast<int>(decoder->cinfo.image_width);
    const int height = static_cast<int>(decoder->cinfo.image_height);
    return std::make_unique<DecodedPicture<Decoder>>(width, height, std::move(source));
}

}  // namespace win16
