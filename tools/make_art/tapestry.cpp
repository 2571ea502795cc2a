// The icon: a small woven hanging. Warp threads run down, weft threads
// across, each passing over and under the other; the weft carries a diamond
// motif in bands of colour, and the cloth hangs from a rod with a fringe below.
#include <cstdlib>

#include "canvas.h"

namespace make_art {

namespace {

constexpr int cloth_top = 3;
constexpr int cloth_bottom = 27;  // last row of cloth
constexpr int cloth_left = 2;
constexpr int cloth_right = 29;   // last column of cloth

// The weft's colour: rings of a diamond around the cloth's centre.
Colour weft_colour(int x, int y)
{
    constexpr Colour rings[] = {yellow, red, dark_red, dark_blue, blue, dark_red, red, yellow, dark_green};
    const int ring = (std::abs(2 * x - (cloth_left + cloth_right)) + std::abs(2 * y - (cloth_top + cloth_bottom))) / 4;
    return rings[ring % std::size(rings)];
}

// The warp's colour: plain, with darker threads at the selvages.
Colour warp_colour(int x)
{
    return x <= cloth_left + 1 || x >= cloth_right - 1 ? dark_red : dark_yellow;
}

}  // namespace

Canvas draw_tapestry()
{
    Canvas canvas(32, 32, white);

    // The rod, with a knob at each end.
    for (int x = 0; x < 32; ++x) {
        canvas.set(x, 0, x == 0 || x == 31 ? black : dark_grey);
        canvas.set(x, 1, x == 0 || x == 31 ? black : light_grey);
        canvas.set(x, 2, black);
    }

    // The cloth: a plain weave, where the warp shows on every other crossing.
    for (int y = cloth_top; y <= cloth_bottom; ++y)
        for (int x = cloth_left; x <= cloth_right; ++x)
            canvas.set(x, y, (x + y) % 2 == 0 ? warp_colour(x) : weft_colour(x, y));
    for (int y = cloth_top; y <= cloth_bottom; ++y) {
        canvas.set(cloth_left - 1, y, black);
        canvas.set(cloth_right + 1, y, black);
    }

    // The fringe: warp ends hanging free, every other one a little longer.
    for (int x = cloth_left; x <= cloth_right; x += 2)
        for (int y = cloth_bottom + 1; y <= (x % 4 == 0 ? 31 : 30); ++y)
            canvas.set(x, y, dark_yellow);
    return canvas;
}

}  // namespace make_art
