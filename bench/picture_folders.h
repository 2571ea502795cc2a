// The pictures the wallpaper benchmarks change between: folders of two BMP
// files of one size and depth in the benchmark's home, from the smallest
// picture a user meets to an 8K one.
#pragma once

#include <string>

#include "resident_process.h"

namespace bench {

struct PictureSize {
    int width;
    int height;
    int bits;  // 4, 8 or 24
};

inline constexpr PictureSize picture_sizes[] = {
    {200, 150, 4}, {640, 480, 8}, {1920, 1080, 24}, {3840, 2160, 24}, {7680, 4320, 24},
};

// "1920x1080 24-bit"
std::string size_name(const PictureSize& size);

// A folder C:\PICS\Sn of two pictures of one size that differ in every
// pixel, A.BMP and B.BMP, and with a PNG copy of A when asked for (by
// ImageMagick's convert).
struct PictureFolder {
    std::string dos_dir;  // C:\PICS\S0
    std::string bmp;      // host path of A.BMP
    std::string png;      // and of A.PNG
};
PictureFolder make_picture_folder(const BenchHome& home, int index, const PictureSize& size, bool with_png);

// Writes WIN.INI with A of the folder as the wallpaper, tiled or centred.
void record_wallpaper(const BenchHome& home, const PictureFolder& folder, bool tiled);

// A folder C:\PICS\PHOTO of two photo-like JPEGs of one size, A.JPG and
// B.JPG (ImageMagick's plasma, from fixed seeds).
struct PhotoFolder {
    std::string dos_dir;  // C:\PICS\PHOTO
    std::string jpeg;     // host path of A.JPG
};
PhotoFolder make_photo_folder(const BenchHome& home, int width, int height);

// Writes WIN.INI with A of the folder as the wallpaper, filling the screen,
// and JPEG files taken.
void record_filled_photo(const BenchHome& home, const PhotoFolder& folder);

}  // namespace bench
