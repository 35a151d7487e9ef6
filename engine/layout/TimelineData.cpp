/*
 * Looks keyframes up by binary search, which relies on the keys of a track being sorted by frame.
 * One function returns the key itself, for values that switch; the other blends numbers between
 * neighbouring keys.
 */
#include "engine/layout/TimelineData.h"

#include <algorithm>

namespace engine {

const TimelineKey* keyInForce(const TimelineTrack& track, int frame)
{
    if (track.keys.empty()) return nullptr;
    auto after = std::upper_bound(track.keys.begin(), track.keys.end(), frame,
                                  [](int f, const TimelineKey& key) { return f < key.frame; });
    if (after == track.keys.begin()) return &track.keys.front();
    return &*(after - 1);
}

bool sampleTrack(const TimelineTrack& track, int frame, float out[3])
{
    if (track.keys.empty()) return false;
    auto after = std::upper_bound(track.keys.begin(), track.keys.end(), frame,
                                  [](int f, const TimelineKey& key) { return f < key.frame; });
    if (after == track.keys.begin() || after == track.keys.end()) {
        const TimelineKey& key = after == track.keys.begin() ? track.keys.front() : track.keys.back();
        std::copy(key.values, key.values + 3, out);
        return true;
    }
    const TimelineKey& a = *(after - 1);
    const TimelineKey& b = *after;
    // Here a.frame <= frame < b.frame, so the divisor is never zero. Keys at 0 and 10 with values
    // 0 and 50 give t = 0.4 and 20 at frame 4.
    float t = float(frame - a.frame) / float(b.frame - a.frame);
    for (int i = 0; i < 3; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * t;
    return true;
}

} // namespace engine
