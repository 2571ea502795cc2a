#include "look_shots.h"

#include <cstdlib>
#include <fstream>

namespace testing_support {

void save_shot(const win16::Image& image, const std::string& name)
{
    const char* dir = std::getenv("LOOK_SHOTS_DIR");
    if (!dir || !*dir)
        return;
    std::ofstream out(std::string(dir) + "/" + name + ".ppm", std::ios::binary);
    out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    for (const std::uint32_t pixel : image.pixels) {
        const char rgb[] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
        out.write(rgb, sizeof rgb);
    }
}

}  // namespace testing_support
