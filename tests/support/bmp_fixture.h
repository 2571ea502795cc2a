// Small valid BMP files made by the tests themselves.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// A 24-bit bottom-up BMP of one colour (0x00RRGGBB).
std::string solid_bmp(int width, int height, std::uint32_t colour);

}  // namespace testing_support
