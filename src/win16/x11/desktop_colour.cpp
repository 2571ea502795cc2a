#include "x11/desktop_colour.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "win16.h"

namespace win16 {

namespace {

constexpr std::uint32_t light_grey = 0xc0c0c0;

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Three components and nothing else but blanks; nothing otherwise.
std::optional<std::uint32_t> parse_rgb(std::string_view text)
{
    std::uint32_t rgb = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    for (int component = 0; component < 3; ++component) {
        while (at != end && is_blank(*at))
            ++at;
        unsigned value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || value > 255 || (next != end && !is_blank(*next)))
            return std::nullopt;
        rgb = rgb << 8 | value;
        at = next;
    }
    while (at != end && is_blank(*at))
        ++at;
    if (at != end)
        return std::nullopt;
    return rgb;
}

}  // namespace

std::uint32_t desktop_colour()
{
    char value[256];
    GetProfileString("colors", "Background", "", value, sizeof value);
    return parse_rgb(value).value_or(light_grey);
}

}  // namespace win16
