#pragma once

#include <cmath>

namespace engine {

// How long the desktop loop may sleep before the next fixed step is due. It keeps the same account
// of real time as Director::advanceRealTime (time in, whole steps out, a stall beyond the catch-up
// cap dropped), so the loop sleeps until there is work instead of spinning, with or without vsync.
class StepPacer {
public:
    // After advanceRealTime(elapsed) answered `steps` for a frame interval of `interval` seconds.
    void account(double elapsed, int steps, double interval)
    {
        _interval = interval;
        if (elapsed > 0.0) _pending += elapsed;
        _pending -= steps * interval;
        if (_pending < 0.0 || _pending >= interval) _pending = 0.0;
    }
    // The Director keeps no time while its animation is stopped.
    void reset() { _pending = 0.0; }

    // Whole milliseconds until the next step is due, `since` seconds after the time accounted for
    // (what drawing took), rounded up and never 0: waking a little late costs under a millisecond
    // of latency, waking early would turn into a busy loop.
    int millisecondsToNextStep(double since = 0.0) const
    {
        const double seconds = _interval - _pending - (since > 0.0 ? since : 0.0);
        const int milliseconds = int(std::ceil(seconds * 1000.0));
        return milliseconds < 1 ? 1 : milliseconds;
    }

private:
    double _interval = 1.0 / 60.0;
    double _pending = 0.0;
};

} // namespace engine
