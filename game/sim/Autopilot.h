#pragma once

#include "game/sim/BattleInput.h"
#include "game/sim/BattleView.h"

#include <unordered_map>
#include <vector>

// A pilot that flies a battle by looking at the screen and moving a finger, as a player would:
// it keeps to the lower part of the screen under the enemies, dodges the enemy bullets it sees
// coming (each one followed a few frames ahead along its straight line, its speed read off two
// frames), picks up props and gems when that is safe, raises the shield when a hit cannot be
// avoided and a charge is left, and sends the instant kill when a boss is shown. It confirms the
// wave reward popup so the battle goes on.
//
// Deterministic: the same views give the same touches. It never moves a node; its only output is
// touches for the engine's dispatcher (the drag begins on the craft, then follows the finger).
class Autopilot : public BattleInputSource {
public:
    enum class Style {
        Auto,   // flies, dodges, collects, uses the skills
        Idle,   // never touches the battle; only confirms the reward popup
    };
    static constexpr int kTouchId = 7;               // apart from a mouse or a first finger
    static constexpr float kFingerSpeed = 14.0f;     // design points per frame
    static constexpr int kLookAhead = 24;            // frames followed along each bullet's line

    explicit Autopilot(Style style = Style::Auto, long startSeconds = 0);

    // The touches for this frame and the wall clock of a battle started at `startSeconds`.
    FrameInput nextFrame(long frame, const BattleView& view) override;
    // Only the touches (the window keeps its own clock).
    std::vector<TouchInput> steer(const BattleView& view);

    // The point the pilot would move the craft to next, given the view (tests).
    engine::Vec2 chooseTarget(const BattleView& view);

private:
    struct Track {
        engine::Vec2 centre;
        engine::Vec2 velocity;
        bool known = false;
    };
    struct Threat {
        engine::Rect box;
        engine::Vec2 velocity;
        float margin = 0.0f;
        engine::Rect sweep;   // all it covers over the look-ahead, with the margin
    };
    void gatherThreats(const BattleView& view);
    // Danger of the craft moving on by `step` per frame; `soonest` gets the first frame of a touch
    // (or kLookAhead + 1).
    float dangerAt(const BattleView& view, const engine::Vec2& step, int* soonest) const;
    static engine::Vec2 inField(const BattleView& view, engine::Vec2 at);
    // This frame's goals: the nearest pick-up in reach (if any) and the place under the lowest enemy.
    void findGoals(const BattleView& view);
    float preferenceAt(const BattleView& view, const engine::Vec2& at, float danger) const;
    void follow(const BattleView& view);
    void press(std::vector<TouchInput>& out, const engine::Vec2& at);
    void lift(std::vector<TouchInput>& out);
    void tap(std::vector<TouchInput>& out, const engine::Vec2& at);

    Style _style;
    long _startSeconds;
    int _lastSoonest = kLookAhead + 1;   // first frame of a touch on the heading chosen last
    bool _down = false;
    engine::Vec2 _finger;
    bool _fingerSent = false;   // a move went out last frame; the craft should be at _finger now
    bool _bossSeen = false;     // the boss bar was shown last frame
    bool _secKillSent = false;  // for this boss
    int _shieldCooldown = 0;    // frames before the shield button is tried again
    std::unordered_map<const void*, Track> _tracks;
    std::unordered_map<const void*, Track> _nextTracks;   // follow()'s scratch, kept for its buckets
    bool _hasPickup = false;
    engine::Vec2 _pickupGoal;
    engine::Vec2 _enemyGoal;
    std::vector<Threat> _threats;   // this frame's, near enough to matter
};
