#pragma once

#include "game/sim/BattleInput.h"
#include "game/sim/BattleRunner.h"

#include "engine/core/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class NewGame;

// One frame of a replay that differs from the frame before: its touches, a new clock offset, or
// a checkpoint of the battle's state. Frames with nothing new are not stored.
struct ReplayFrame {
    long frame = 0;
    std::vector<TouchInput> touches;
    bool clockChanged = false;
    long long clockOffset = 0;   // microseconds from the frame's regular clock (clockForFrame)
    bool checked = false;
    std::uint64_t stateHash = 0; // the battle's state as the frame's input was asked for
};

// A recorded battle: everything it read from outside (the profile and plan it started from, the
// touches and wall clock of every frame) and how it ended, so it can be played again and checked.
// docs/replay-format.md describes the file.
struct Replay {
    static constexpr int kFormatVersion = 1;
    static constexpr const char* kMagic = "nebula-guard replay";
    static constexpr long kCheckpointFrames = 600;   // a state hash every ten simulated seconds
    // The largest file read: some four hours of battle at the autopilot's rate of touches, far
    // above the longest battle a player plays.
    static constexpr std::size_t kFileSizeLimit = std::size_t{16} << 20;

    BattlePlan plan;
    std::string profile;              // the save document at the start; "" is a new player's
    std::vector<ReplayFrame> frames;  // in frame order, frames with something new only
    // How it ended.
    std::string result;               // "victory", "defeat" or "timeout"
    long endFrame = 0;                // BattleResult::frames
    int score = 0;
    long framesAsked = 0;             // input frames the battle asked for, result screens included
    std::uint64_t endHash = 0;        // the state the battle last reached (BattleStateWatch)
};

// The file's text; readReplay(writeReplay(r)) gives r back.
std::string writeReplay(const Replay& replay);
// Reads a replay file. False, with a message naming the line and what is wrong, for a file of
// another format version, a damaged or cut-off file, or values out of range.
bool readReplay(const std::string& text, Replay& replay, std::string& error);
// Reads the replay file at `path` (a regular file of at most Replay::kFileSizeLimit bytes). False
// with a message naming the file and what is wrong.
bool readReplayFile(const std::string& path, Replay& replay, std::string& error);

// A hash of the numbers that make the battle on screen: the fighter's life, armour, score,
// position and shield, and each enemy's kind, life and position, in the wave director's order.
// 0 when `scene` holds no battle.
std::uint64_t battleStateHash(engine::Scene* scene);
std::uint64_t battleStateHash(NewGame* battle);

// Keeps the running scene's battle in view from frame to frame, so that its state is hashed only
// where a replay compares it: at a checkpoint and at the end. The battle is held after it leaves
// the screen, so the end is the state it last reached.
class BattleStateWatch {
public:
    // Once a frame (a pointer check, no hashing).
    void follow(engine::Scene* running);
    // The followed battle's state now; 0 before any battle was seen.
    std::uint64_t state() const;

private:
    engine::RefPtr<engine::Ref> _battle;   // a NewGame (kept as a Ref so users need not see it)
};

// Records what another source answers (and hashes the battle) as it passes it on.
class ReplayRecorder : public BattleInputSource {
public:
    // `replay.plan` and `replay.profile` are the caller's to set; frames are appended.
    ReplayRecorder(BattleInputSource& inner, Replay& replay);
    FrameInput nextFrame(long frame, const BattleView& view) override;
    // Notes how the battle ended.
    void finish(const BattleResult& result);

private:
    BattleInputSource& _inner;
    Replay& _replay;
    long long _offset = 0;
    BattleStateWatch _watch;
    long _asked = 0;
};

// Answers a battle's input from a replay, and checks the battle's state at each checkpoint.
class ReplayPlayer : public BattleInputSource {
public:
    explicit ReplayPlayer(const Replay& replay);
    FrameInput nextFrame(long frame, const BattleView& view) override;

    // The first checkpoint whose state differed (-1 when none did), with both hashes.
    long firstDifferentFrame() const { return _differentFrame; }
    std::uint64_t expectedHash() const { return _expected; }
    std::uint64_t actualHash() const { return _actual; }
    long framesAsked() const { return _asked; }

    // The first difference between the replay's ending and `result` as the battle played it
    // again ("" when they agree): a checkpoint's state, the result, the end frame, the score, the
    // frames asked or the end state.
    std::string compare(const BattleResult& result) const;

private:
    const Replay& _replay;
    std::size_t _next = 0;
    long long _offset = 0;
    long _differentFrame = -1;
    std::uint64_t _expected = 0, _actual = 0;
    BattleStateWatch _watch;
    long _asked = 0;
};

// Runs `plan` from the save document `profile` ("" for a new player's) flown by the plan's pilot,
// and records it into `replay`.
BattleResult recordBattle(BattleRunner& runner, const BattlePlan& plan, const std::string& profile, Replay& replay,
                          BattleObserver::EventSink events = {});
// Plays `replay` again headless; answers "" when the battle ends as recorded, else its first
// difference (a checkpoint's state, the result, the end frame, the score or the end state).
std::string verifyReplay(BattleRunner& runner, const Replay& replay, BattleResult* played = nullptr);
