#include "game/support/Random.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

// Puts the 48-bit generator in the state whose next lrand48() is `wanted` (with the low bits
// of the next state zero), by stepping the generator's recurrence backwards.
void primeNextDraw(long wanted)
{
    const std::uint64_t mask = (std::uint64_t{1} << 48) - 1;
    const std::uint64_t a = 0x5DEECE66DULL, c = 0xB;
    std::uint64_t inverse = 1;   // Newton iteration: inverse of the odd multiplier mod 2^48
    for (int i = 0; i < 6; ++i) inverse = (inverse * (2 - a * inverse)) & mask;
    std::uint64_t next = (static_cast<std::uint64_t>(wanted) << 17) & mask;
    std::uint64_t current = ((next - c) * inverse) & mask;
    unsigned short state[3] = {static_cast<unsigned short>(current), static_cast<unsigned short>(current >> 16),
                               static_cast<unsigned short>(current >> 32)};
    seed48(state);
}

TEST(Random, RangesAreCoveredAndBounded)
{
    srand48(12345);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int value = getRand(0, 18);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 18);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 19u);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(getRand(5, 5), 5);
}

TEST(Random, LargestDrawsNeverExceedTheUpperBound)
{
    primeNextDraw(2147483647L);
    EXPECT_EQ(getRand(20, 40), 40);   // the float product rounds to 1.0 here
    primeNextDraw(0);
    EXPECT_EQ(getRand(20, 40), 20);
    primeNextDraw(2147483647L - 100);
    EXPECT_EQ(getRand(106, 160), 160);
}

TEST(Random, ReseedUsesWallClockMilliseconds)
{
    engine::WallClock::setFixed(1798000000L, 987654);
    setsrand();
    long first = lrand48();
    engine::WallClock::release();
    std::uint32_t millis = 1798000000u * 1000u + 987u;
    srand48(static_cast<long>(static_cast<std::int32_t>(millis)));
    EXPECT_EQ(first, lrand48());
}

} // namespace
