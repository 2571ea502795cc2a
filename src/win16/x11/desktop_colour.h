// The desktop colour the wallpaper is centred on.
#pragma once

#include <cstdint>

namespace win16 {

// "[colors] Background" of WIN.INI, three decimal components 0-255 separated
// by blanks ("0 128 128"), as 0x00RRGGBB; light grey (192 192 192) when the
// key is missing or its value is anything else.
std::uint32_t desktop_colour();

}  // namespace win16
