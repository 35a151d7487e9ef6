#pragma once

#include "engine/core/Math.h"
#include "engine/input/Event.h"

#include <vector>

struct BattleView;

// One touch event as the engine's dispatcher takes it, in design coordinates.
struct TouchInput {
    engine::TouchPhase phase = engine::TouchPhase::Began;
    int id = 0;
    engine::Vec2 point;
};

// Everything a battle reads from outside on one frame: the touches delivered before the frame's
// step and the wall clock the step runs under (the wave director reseeds the random numbers from
// it whenever enemies die).
struct FrameInput {
    std::vector<TouchInput> touches;
    long clockSeconds = 0;
    long clockMicroseconds = 0;
};

// The one place a battle's input comes from. The runner asks it once per frame, before the step,
// with the frame number (0 is the battle's first step) and what the screen shows; it delivers the
// answer unchanged. A recorder wraps a source and keeps what it answers; a player answers from a
// file and ignores the view.
class BattleInputSource {
public:
    virtual ~BattleInputSource() = default;
    virtual FrameInput nextFrame(long frame, const BattleView& view) = 0;
};

// Answers the wall clock of `frame` for a battle started at `startSeconds`: simulated time runs at
// the frame interval, so the same start gives the same clock on every machine.
inline void clockForFrame(long startSeconds, long frame, FrameInput& input)
{
    const long long micros = static_cast<long long>(frame) * 1000000LL / 60LL;
    input.clockSeconds = startSeconds + static_cast<long>(micros / 1000000LL);
    input.clockMicroseconds = static_cast<long>(micros % 1000000LL);
}
