#include "look/window_frame.h"

#include <algorithm>

#include "gdi/system_font.h"
#include "look/text.h"

namespace win16::look {

namespace {

constexpr std::uint32_t inactive_caption = white;

}  // namespace

Rect caption_rect(int client_width) { return {frame_width, frame_width, client_width, caption_height - 1}; }

Rect system_box_rect() { return {frame_width, frame_width, caption_height - 1, caption_height - 1}; }

Image paint_framed(const Image& client, std::string_view title, bool with_caption, bool active)
{
    Image framed;
    framed.width = framed_width(client.width);
    framed.height = framed_height(client.height, with_caption);
    framed.pixels.assign(static_cast<std::size_t>(framed.width) * framed.height, face);
    Canvas canvas(framed);
    const std::uint32_t colour = active ? highlight : inactive_caption;

    // The modal frame: black, the caption colour, black.
    canvas.fill({0, 0, framed.width, framed.height}, colour);
    canvas.frame({0, 0, framed.width, framed.height}, black);
    canvas.frame({frame_width - 1, frame_width - 1, framed.width - 2 * (frame_width - 1),
                  framed.height - 2 * (frame_width - 1)},
                 black);

    const int top = client_top(with_caption);
    for (int y = 0; y < client.height; ++y)
        std::copy_n(client.pixels.begin() + static_cast<std::ptrdiff_t>(y) * client.width, client.width,
                    framed.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * framed.width + client_left);
    if (!with_caption)
        return framed;

    // The caption, its line under it, and the system menu box with its bar.
    const Rect caption = caption_rect(client.width);
    canvas.fill(caption, colour);
    canvas.fill({caption.x, caption.y + caption.height, caption.width, 1}, black);
    const Rect box = system_box_rect();
    canvas.fill(box, face);
    canvas.fill({box.x + box.width, box.y, 1, box.height}, black);
    canvas.fill({box.x + 3, box.y + box.height / 2 - 1, box.width - 6, 3}, white);
    canvas.frame({box.x + 3, box.y + box.height / 2 - 1, box.width - 6, 3}, shadow);

    // A title too long for the bar is cut to what fits.
    const int text_room = caption.width - box.width - 2;
    const std::string_view shown = title.substr(0, system_font_fit(title, text_room));
    const int text_x = box.x + box.width + 1 + (text_room - system_font_text_width(shown)) / 2;
    draw_plain_text(canvas, text_x, caption.y + (caption.height - system_font_height) / 2, shown,
                    active ? white : black);

    return framed;
}

}  // namespace win16::look
