/*
 * Draws from the program's random generator under a fake clock, checking the bounds and the spread
 * of the values and what a second seeding does to them. Each test installs the clock before it
 * seeds.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "changer/random.h"
#include "kernel/clock.h"

namespace {

TEST(Random, StaysBelowNAndCoversTheRange)
{
    win16::FakeClock clock;
    win16::install_clock(&clock);
    randomize();
    for (int n : {1, 2, 3, 7, 1000, 32767}) {
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int value = random(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            seen.insert(value);
        }
        // 20000 draws give each of 1000 values about 20 chances, but cannot reach all of 32767.
        if (n <= 1000) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(n)) << "n = " << n;
        }
    }
    win16::install_clock(nullptr);
}

TEST(Random, SeedingAgainInTheSameSecondGoesOnWithNewDraws)
{
    win16::FakeClock clock;
    win16::install_clock(&clock);
    randomize();
    const int first[3] = {random(1000), random(1000), random(1000)};
    clock.advance(999);  // still the same second
    randomize();
    const int again[3] = {random(1000), random(1000), random(1000)};
    EXPECT_NE(std::vector<int>(first, first + 3), std::vector<int>(again, again + 3));
    win16::install_clock(nullptr);
}

}  // namespace
