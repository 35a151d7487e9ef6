#pragma once

#include <ctime>

namespace engine {

// Seconds and microseconds since the epoch, as gettimeofday gives them.
struct TimeOfDay {
    long seconds = 0;
    long microseconds = 0;
};

// The wall clock the game reads for its calendar systems. Tests and tools can fix "now";
// a fixed clock stays where it is set until advanced or released.
class WallClock {
public:
    static TimeOfDay now();
    // Local calendar time of `seconds` since the epoch (localtime_r).
    static std::tm localTime(std::time_t seconds);
    static std::tm localNow() { return localTime(now().seconds); }

    static void setFixed(long seconds, long microseconds = 0);
    static void advance(double seconds);   // only while fixed
    static void release();                 // back to the system clock
    static bool isFixed();
};

} // namespace engine
