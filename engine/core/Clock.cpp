/*
 * Answers the time from the system or, once fixed, from a stored value that moves only through
 * setFixed and advance. The fixed state is shared by the whole process, and release leaves the
 * stored time in place but unused.
 */
#include "engine/core/Clock.h"

#include <cmath>
#include <sys/time.h>

namespace engine {

namespace {

bool g_fixed = false;
TimeOfDay g_fixedTime;

} // namespace

TimeOfDay WallClock::now()
{
    if (g_fixed) return g_fixedTime;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<long>(tv.tv_sec), static_cast<long>(tv.tv_usec)};
}

std::tm WallClock::localTime(std::time_t seconds)
{
    std::tm result{};
    localtime_r(&seconds, &result);
    return result;
}

void WallClock::setFixed(long seconds, long microseconds)
{
    g_fixed = true;
    // Whole seconds carry over: 10 s and 2500000 us are stored as 12 s and 500000 us.
    g_fixedTime = {seconds + microseconds / 1000000, microseconds % 1000000};
}

void WallClock::advance(double seconds)
{
    if (!g_fixed) return;
    // Floor keeps the fraction non-negative for backward steps: -0.25 becomes -1 s plus 750000 us.
    double whole = std::floor(seconds);
    long micros = g_fixedTime.microseconds + static_cast<long>(std::lround((seconds - whole) * 1e6));
    g_fixedTime.seconds += static_cast<long>(whole) + micros / 1000000;
    g_fixedTime.microseconds = micros % 1000000;
}

void WallClock::release() { g_fixed = false; }

bool WallClock::isFixed() { return g_fixed; }

} // namespace engine
