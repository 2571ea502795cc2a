#include "headless/headless_driver.h"

#include <cstdio>

#include "user/message_box.h"

namespace win16 {

int HeadlessDriver::message_box(const MessageBoxRequest& request)
{
    m_boxes.push_back(request);
    if (m_echo)
        std::fprintf(stderr, "[%s]\n%s\n", request.caption.c_str(), request.text.c_str());
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return message_box_default(request.style);
}

std::uint64_t image_digest(const Image& image)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&hash](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (value >> shift) & 0xFF;
            hash *= 0x100000001b3ull;
        }
    };
    mix(static_cast<std::uint32_t>(image.width));
    mix(static_cast<std::uint32_t>(image.height));
    for (std::uint32_t pixel : image.pixels)
        mix(pixel);
    return hash;
}

void HeadlessDriver::set_wallpaper(const Image& image, bool tiled)
{
    m_wallpaper = Wallpaper {image.width, image.height, image_digest(image), tiled};
    ++m_wallpaper_changes;
}

}  // namespace win16
