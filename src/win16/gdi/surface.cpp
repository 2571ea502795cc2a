#include "gdi/surface.h"

#include <algorithm>
#include <map>

#include "user/window_table.h"

namespace win16 {

namespace {

constexpr std::uint32_t white = 0xFFFFFF;
// No window is larger than this on any screen; a bigger size is cut to it.
constexpr int max_side = 8192;

// Drops the surfaces of windows that are gone, so none outlives its window
// for long.
void forget_destroyed(std::map<HWND, Image>& surfaces)
{
    std::erase_if(surfaces, [](const auto& entry) { return find_window(entry.first) == nullptr; });
}

}  // namespace

Image* window_surface(HWND hwnd)
{
    static std::map<HWND, Image> surfaces;
    forget_destroyed(surfaces);
    const Window* window = find_window(hwnd);
    if (!window)
        return nullptr;
    const int width = std::clamp(window->width, 0, max_side);
    const int height = std::clamp(window->height, 0, max_side);
    Image& surface = surfaces[hwnd];
    if (surface.width != width || surface.height != height)
        surface = Image {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, white)};
    return &surface;
}

}  // namespace win16
