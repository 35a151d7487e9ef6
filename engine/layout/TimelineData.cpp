/*
 * Looks up what a keyframe track holds at a given frame, either as a whole key or as interpolated
 * numbers. Both lookups rest on firstAfter(), which finds the key following the frame, and both
 * need keys sorted by frame. The hint only speeds up the search and never changes the answer.
 */
#include "engine/layout/TimelineData.h"

#include <algorithm>

namespace engine {

namespace {

// The first key after `frame` (std::upper_bound's answer), trying first the key after `hint` and
// the one after that.
const TimelineKey* firstAfter(const TimelineTrack& track, int frame, const TimelineKey* hint)
{
    const TimelineKey* begin = track.keys.data();
    const TimelineKey* end = begin + track.keys.size();
    const TimelineKey* at = hint;
    // With keys at 0, 10 and 20 and the hint on 0, frame 10 fails the first try and the second
    // returns key 20. A backward jump or a longer leap falls through to the binary search.
    for (int tries = 0; at && at < end && tries < 2; ++tries, ++at) {
        if (frame < at->frame) break;
        if (at + 1 == end || frame < (at + 1)->frame) return at + 1;
    }
    return std::upper_bound(begin, end, frame, [](int f, const TimelineKey& key) { return f < key.frame; });
}

} // namespace

const TimelineKey* keyInForce(const TimelineTrack& track, int frame, const TimelineKey** hint)
{
    if (track.keys.empty()) return nullptr;
    const TimelineKey* after = firstAfter(track, frame, hint ? *hint : nullptr);
    const TimelineKey* key = after == track.keys.data() ? after : after - 1;
    if (hint) *hint = key;
    return key;
}

bool sampleTrack(const TimelineTrack& track, int frame, float out[3], const TimelineKey** hint)
{
    if (track.keys.empty()) return false;
    const TimelineKey* after = firstAfter(track, frame, hint ? *hint : nullptr);
    const TimelineKey* begin = track.keys.data();
    const TimelineKey* end = begin + track.keys.size();
    if (hint) *hint = after == begin ? after : after - 1;
    if (after == begin || after == end) {
        const TimelineKey& key = after == begin ? track.keys.front() : track.keys.back();
        std::copy(key.values, key.values + 3, out);
        return true;
    }
    const TimelineKey& a = *(after - 1);
    const TimelineKey& b = *after;
    // One key per frame keeps the divisor above zero. Between keys at 10 and 20, frame 15 gives t
    // = 0.5, so values 0 and 100 yield 50.
    float t = float(frame - a.frame) / float(b.frame - a.frame);
    for (int i = 0; i < 3; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * t;
    return true;
}

} // namespace engine
