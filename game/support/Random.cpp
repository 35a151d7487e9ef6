#include "game/support/Random.h"

#include "engine/core/Clock.h"

#include <cstdint>
#include <cstdlib>

int getRand(int a, int b)
{
    // The float product can round up to 1.0 for the largest draws, so the result is capped at b.
    float unit = static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);
    float value = unit * static_cast<float>(b - a + 1) + static_cast<float>(a);
    int result = static_cast<int>(value);
    return result > b ? b : result;
}

void setsrand()
{
    engine::TimeOfDay time = engine::WallClock::now();
    // Unsigned arithmetic wraps like the 32-bit millisecond count it stands for.
    std::uint32_t millis = static_cast<std::uint32_t>(time.seconds) * 1000u +
                           static_cast<std::uint32_t>(time.microseconds / 1000);
    srand48(static_cast<long>(static_cast<std::int32_t>(millis)));
}
