#pragma once

#include <string>
#include <vector>

namespace engine {

enum class TimelineProperty { Position, Scale, Rotation, Skew, Opacity, Color, Visible, Picture };

// One keyframe. Numeric properties use `values` (x, y / r, g, b / a single value in [0]);
// `visible` uses `flag`, `picture` uses `picture`.
struct TimelineKey {
    int frame = 0;
    float values[3] = {0, 0, 0};
    bool flag = false;
    std::string picture;
};

// The keyframes of one property of one named node, sorted by frame, one key per frame.
struct TimelineTrack {
    std::string node;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKey> keys;
};

// A layout's timeline: frames 0 … duration at 60 per second.
struct TimelineData {
    int duration = 0;
    std::vector<TimelineTrack> tracks;
};

// `hint`, where given, is the caller's memo for one track (null at first): the key in force at the
// frame it last asked about. It is set to the key in force at `frame`, and a frame at or just past
// the last one is then found without a search (a playing timeline asks for the next frame).

// Value of a numeric track at `frame`: linear between keyframes, held before the first and after
// the last. `out` receives up to three components. False for an empty track.
bool sampleTrack(const TimelineTrack& track, int frame, float out[3], const TimelineKey** hint = nullptr);
// The keyframe in force at `frame` (the last one at or before it; the first before any).
const TimelineKey* keyInForce(const TimelineTrack& track, int frame, const TimelineKey** hint = nullptr);

} // namespace engine
