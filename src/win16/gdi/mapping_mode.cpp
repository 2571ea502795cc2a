/*
 * Converts points between device pixels and logical units: the mode picks a scale, y changes sign
 * if that mode's axis points up, then each coordinate is scaled and rounded. Both directions share
 * one table, so rounding can shift a round trip: in MM_LOENGLISH logical x 12 becomes pixel 12,
 * then logical 13.
 */
#include "gdi/mapping_mode.h"

#include <cstdint>

namespace win16::gdi {

namespace {

// Logical units per 96 device pixels (an inch), and whether y points up.
struct Scale {
    int logical_per_inch;
    bool y_up;
};

Scale scale_of(int mode)
{
    switch (mode) {
    case MM_LOMETRIC: return {254, true};    // 0.1 mm
    case MM_HIMETRIC: return {2540, true};   // 0.01 mm
    case MM_LOENGLISH: return {100, true};   // 0.01 inch
    case MM_HIENGLISH: return {1000, true};  // 0.001 inch
    case MM_TWIPS: return {1440, true};      // 1/1440 inch
    default: return {96, false};             // MM_TEXT
    }
}

constexpr int pixels_per_inch = 96;

// value * numerator / denominator, rounded half away from zero.
int scale_rounded(int value, int numerator, int denominator)
{
    // In 64 bits, as a coordinate times 2540 can pass the range of int.
    const std::int64_t product = std::int64_t {value} * numerator;
    const std::int64_t half = denominator / 2;
    // Division truncates toward zero, so the half takes the product's sign: 1200 over 96 gives 13,
    // and -1200 gives -13.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

bool is_map_mode(int mode) { return mode >= MM_TEXT && mode <= MM_TWIPS; }

POINT device_to_logical(int mode, POINT device)
{
    const Scale scale = scale_of(mode);
    const int y = scale.y_up ? -device.y : device.y;
    return {scale_rounded(device.x, scale.logical_per_inch, pixels_per_inch),
            scale_rounded(y, scale.logical_per_inch, pixels_per_inch)};
}

POINT logical_to_device(int mode, POINT logical)
{
    const Scale scale = scale_of(mode);
    const int y = scale.y_up ? -logical.y : logical.y;
    return {scale_rounded(logical.x, pixels_per_inch, scale.logical_per_inch),
            scale_rounded(y, pixels_per_inch, scale.logical_per_inch)};
}

}  // namespace win16::gdi
