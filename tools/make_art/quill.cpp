// The logo: a quill pen on a light ground, its nib resting on a line of ink.
// The feather follows a gently curved shaft; its vane is wider on the upper
// side, crossed by barbs that sweep toward the tip and parted by two splits.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas.h"

namespace make_art {

namespace {

struct Point {
    double x;
    double y;
};

// The shaft, a quadratic curve from the nib (t = 0) to the tip (t = 1).
constexpr Point nib {46, 132};
constexpr Point bend {92, 62};
constexpr Point tip {178, 14};
// Roughly the curve's length in pixels, to measure along it.
constexpr double shaft_length = 190;

Point shaft_at(double t)
{
    const double u = 1 - t;
    return {u * u * nib.x + 2 * u * t * bend.x + t * t * tip.x,
            u * u * nib.y + 2 * u * t * bend.y + t * t * tip.y};
}

// Where a pixel lies against the shaft: the nearest t and the signed
// distance, positive on the upper (left-hand) side.
struct Place {
    double t;
    double side;
};

Place place_of(Point p)
{
    constexpr int steps = 600;
    Place best {0, 1e9};
    double best_distance = 1e9;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const Point s = shaft_at(t);
        const double distance = std::hypot(p.x - s.x, p.y - s.y);
        if (distance < best_distance) {
            const Point ahead = shaft_at(std::min(1.0, t + 0.001));
            const Point behind = shaft_at(std::max(0.0, t - 0.001));
            const double cross = (ahead.x - behind.x) * (p.y - s.y) - (ahead.y - behind.y) * (p.x - s.x);
            best_distance = distance;
            best = {t, cross < 0 ? distance : -distance};
        }
    }
    return best;
}

// The vane's half-width at t on each side: none below the grip, fullest in
// the middle, narrowing to the tip.
constexpr double vane_start = 0.28;

double vane_width(double t, bool upper)
{
    if (t < vane_start)
        return 0;
    const double s = (t - vane_start) / (1 - vane_start);
    const double swell = std::pow(std::sin(std::numbers::pi * std::pow(s, 0.75)), 0.8);
    return swell * (upper ? 27.0 : 16.0) + 0.5;
}

// Two splits in the vane, where barbs have parted: a narrow wedge at a given
// t that opens toward the edge.
bool in_split(double t, double side)
{
    struct Split {
        double t;
        bool upper;
    };
    constexpr Split splits[] = {{0.47, true}, {0.66, false}};
    for (const Split& split : splits) {
        if (split.upper != (side > 0))
            continue;
        const double depth = std::abs(side) / vane_width(t, split.upper);
        const double offset = t - split.t - depth * 0.05;
        if (depth > 0.45 && std::abs(offset) < 0.006 * depth)
            return true;
    }
    return false;
}

Colour quill_pixel(Point p)
{
    const Place place = place_of(p);
    const double t = place.t;
    const double d = std::abs(place.side);
    const bool upper = place.side > 0;

    // The nib: a dark point cut below the grip.
    if (t < 0.1) {
        const double half = 0.5 + t * 22;
        if (d < half - 0.8)
            return t < 0.03 ? black : dark_grey;
        return d < half ? black : white;
    }
    // The shaft, tapering toward the tip.
    const double shaft = 2.2 - 1.4 * t;
    if (d < shaft)
        return t < vane_start ? light_grey : white;
    if (d < shaft + 0.9)
        return dark_grey;

    const double width = vane_width(t, upper);
    if (d > width || in_split(t, place.side))
        return white;
    if (d > width - 1.1)
        return dark_blue;
    // Barbs sweep from the shaft toward the tip and the edge: lines of
    // constant (distance along the shaft - slant * distance out), measured
    // across the lines in pixels so they keep an even width.
    const double slant = upper ? 0.9 : 1.2;
    const double across = (t * shaft_length - d * slant) / std::sqrt(1 + slant * slant);
    const double phase = across - std::floor(across / 4.0) * 4.0;
    if (phase < 1.0)
        return dark_blue;
    // Light falls on the upper vane near the shaft.
    return upper && d < width * 0.45 ? cyan : dark_cyan;
}

// A line of ink running out from the nib, written with a wave and thinning
// as the pen runs dry: a round pen stamped along the curve.
void draw_ink(Canvas& canvas)
{
    for (double x = 34; x <= 184; x += 0.25) {
        const double y = 139 + 2.5 * std::sin((x - 34) / 11.0);
        const double radius = 1.9 - 1.0 * (x - 34) / 150;
        for (int py = static_cast<int>(y - radius); py <= static_cast<int>(y + radius) + 1; ++py)
            for (int px = static_cast<int>(x - radius); px <= static_cast<int>(x + radius) + 1; ++px)
                if (std::hypot(px + 0.5 - x, py + 0.5 - y) <= radius)
                    canvas.set(px, py, dark_blue);
    }
}

}  // namespace

Canvas draw_quill()
{
    Canvas canvas(200, 150, white);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.set(x, y, quill_pixel({x + 0.5, y + 0.5}));
    draw_ink(canvas);
    // A thin frame keeps the picture apart from the dialog around it.
    for (int x = 0; x < canvas.width(); ++x) {
        canvas.set(x, 0, light_grey);
        canvas.set(x, canvas.height() - 1, light_grey);
    }
    for (int y = 0; y < canvas.height(); ++y) {
        canvas.set(0, y, light_grey);
        canvas.set(canvas.width() - 1, y, light_grey);
    }
    return canvas;
}

}  // namespace make_art
