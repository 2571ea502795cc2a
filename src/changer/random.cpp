#include "changer/random.h"

#include <cstdint>

#include "win16.h"

namespace {

// The linear congruential generator of the C standard's example rand().
std::uint32_t seed = 1;

int nextValue()
{
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7FFF);
}

}  // namespace

// The seconds are folded into the state rather than replacing it: seeding
// twice within one second must not start the same draws again, or quick
// changes in a row bounce between two pictures.
void randomize()
{
    seed ^= static_cast<std::uint16_t>(GetCalendarTime());
    nextValue();
}

int random(int n)
{
    const std::int32_t r = nextValue();
    return static_cast<int>(r * static_cast<std::int32_t>(n) / 32768);
}
