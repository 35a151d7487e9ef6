#pragma once

#include "game/sim/IdTable.h"
#include "game/sim/BattleInput.h"
#include "game/sim/BattleView.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

// How well a pilot flies: what a designer sets to fly as a sharp machine or as a casual player.
struct PilotSkill {
    int reactionFrames = 0;        // how old the picture of the enemies and bullets it acts on is
    float fingerSpeed = 14.0f;     // design points per frame the finger moves at most
    int lookAhead = 24;            // frames followed along each bullet's line
    float misjudgeChance = 0.0f;   // 0-1: for each bullet, the chance its line is read wrong
    std::uint64_t seed = 0;        // the pilot's own random numbers (misjudged bullets)

    static constexpr int kMaxReactionFrames = 120;
    static constexpr int kMaxLookAhead = 120;
    // The sharp pilot: sees every bullet at once and never misreads one.
    static PilotSkill autopilot() { return {}; }
    // A casual player: 0.15 s behind what happens (what it saw carried on along its line), a
    // finger at 600 pt/s, a look-ahead of 16 frames, and a bullet in ten misread
    // (docs/battle-sim.md says how these were chosen).
    static PilotSkill casual()
    {
        PilotSkill s;
        s.reactionFrames = 9;
        s.fingerSpeed = 10.0f;
        s.lookAhead = 16;
        s.misjudgeChance = 0.1f;
        return s;
    }
    // "" or why the values cannot fly (out of their ranges).
    std::string check() const;
};

// A pilot that flies a battle by looking at the screen and moving a finger, as a player would:
// it keeps low on the screen under the enemies and away from its edges, dodges the enemy bullets
// it sees coming (each one followed a few frames ahead along its straight line, its speed read off
// two frames), picks up props and gems when that is safe, raises the shield when a hit cannot be
// avoided and a charge is left, and sends the instant kill when a boss is shown. It confirms the
// wave reward popup so the battle goes on.
//
// One finger steers: its grab on the craft never starts on a button. Skills are tapped with a
// second finger while the first keeps steering, one tap per decision: after a tap the pilot waits
// for the counter to drop (or a half second) before it taps again.
//
// Deterministic: the same views and skill give the same touches; its random numbers are its own,
// from the skill's seed. It never moves a node; its only output is touches for the engine's
// dispatcher (the drag begins on the craft, then follows the finger).
class Autopilot : public BattleInputSource {
public:
    enum class Style {
        Auto,   // flies, dodges, collects, uses the skills
        Idle,   // never touches the battle; only confirms the reward popup
    };
    static constexpr int kTouchId = 7;               // apart from a mouse or a first finger
    static constexpr int kTapTouchId = 8;            // the second finger, for the skill buttons
    static constexpr float kFingerSpeed = 14.0f;     // the sharp pilot's, design points per frame
    static constexpr int kLookAhead = 24;            // the sharp pilot's
    static constexpr int kSkillWaitFrames = 30;      // a tap's answer waited for at most

    explicit Autopilot(Style style = Style::Auto, long startSeconds = 0, PilotSkill skill = PilotSkill::autopilot());

    // The touches for this frame and the wall clock of a battle started at `startSeconds`.
    FrameInput nextFrame(long frame, const BattleView& view) override;
    // Only the touches (the window keeps its own clock).
    std::vector<TouchInput> steer(const BattleView& view);

    // The point the pilot would move the craft to next, given the view (tests).
    engine::Vec2 chooseTarget(const BattleView& view);
    // Where a new grab on the craft goes: inside the pick-up box, on screen, on no button
    // (false when the whole box is covered).
    static bool grabPoint(const BattleView& view, engine::Vec2& out);

    const PilotSkill& skill() const { return _skill; }

    // How chooseTarget weighs its headings. Both choose the same place: the plain search follows
    // every heading against every threat frame by frame; the pruned one (the default) leaves out
    // what cannot change the choice. The plain one is the reference the pruned one is held to.
    enum class Search { Pruned, Plain };
    void setSearch(Search search) { _search = search; }
    // Frames to the first touch on the heading chosen last (lookAhead + 1 when none comes).
    int soonestTouch() const { return _lastSoonest; }

private:
    struct Track {
        engine::Vec2 centre;
        engine::Vec2 velocity;
        bool known = false;
        bool judged = false;          // its velocity was read once (and perhaps misread)
        engine::Vec2 misreadBy;       // added to every reading of its velocity
    };
    // A box by its edges, as Rect computes them.
    struct Edges {
        float minX, maxX, minY, maxY;
        static Edges of(const engine::Rect& r) { return {r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY()}; }
        // Rect::intersectsRect, on the edges.
        bool meets(const Edges& o) const
        {
            return !(maxX < o.minX || o.maxX < minX || maxY < o.minY || o.maxY < minY);
        }
        bool finite() const
        {
            return std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY);
        }
    };
    // The craft's hit box at one frame of a heading, bare and grown by each kind of margin.
    struct BodyAt {
        Edges bare;
        Edges grown[2];
    };
    struct Threat {
        engine::Rect box;
        engine::Vec2 velocity;
        float margin = 0.0f;
        int kind = 0;                        // its margin: 0 a bullet's, 1 a body's
        int firstFrame = 0, lastFrame = 0;   // the frames it may meet the craft on some heading
        engine::Rect sweep;                  // all it covers over those frames, with the margin
        std::size_t edges = 0;               // its box at firstFrame in _threatEdges, the rest after
        Edges sweepEdges;                    // the sweep's, for the pruned search
    };
    // The best heading so far while the headings are weighed.
    struct Best {
        float cost = 1e30f;
        std::size_t heading = 0;
        bool found = false;
        // Whether a heading costing `atLeast` or more could still take the place of the best
        // (the lowest index wins among equal costs).
        bool couldLose(float atLeast, std::size_t other) const
        {
            return atLeast < cost || (found && atLeast == cost && other < heading);
        }
    };
    // What a heading's cost is at least, whatever its danger.
    struct Floor {
        float safe;     // its preference when its danger is below kSafeDanger
        float unsafe;   // its preference otherwise
        float either;   // the smaller of the two
        float least;    // its cost at least: with no danger, or with the least danger there is
    };
    void gatherThreats(const BattleView& view, const BattleView& seen);
    // Danger of the craft moving on by `step` per frame; `soonest` gets the first frame of a touch
    // (or lookAhead + 1).
    float dangerAt(const BattleView& view, std::size_t heading, int* soonest) const;
    // The same from the edges planPaths keeps, given up (false) as soon as the heading's cost can
    // no longer beat `best` (never, with no best).
    bool dangerFast(const BattleView& view, std::size_t heading, const Best* best, const Floor& floor, float& danger,
                    int& soonest);
    // Each heading's path over the look-ahead, and the threats' frames in reach of any of them.
    void planPaths(const BattleView& view);
    void planThreatsPlain();
    void planThreatsPruned();
    // A heading's boxes over frames from-to, for the pruned search once it weighs the heading.
    void readyBodies(const BattleView& view, std::size_t heading, int from, int to);
    engine::Vec2 choosePruned(const BattleView& view, const BattleView& seen);
    static engine::Vec2 inField(const BattleView& view, engine::Vec2 at);
    // This frame's goals: the nearest pick-up in reach (if any) and the place under the lowest enemy.
    void findGoals(const BattleView& view, const BattleView& seen);
    float preferenceAt(const BattleView& view, const BattleView& seen, const engine::Vec2& at, float danger) const;
    // The part of the preference that does not depend on the goal.
    static float crowdingAt(const BattleView& seen, const engine::Vec2& at);
    static float corneredAt(const BattleView& view, const engine::Vec2& at);
    void follow(const BattleView& seen);
    // The picture the pilot acts on: the enemies, bullets and pick-ups `reactionFrames` old.
    const BattleView& remember(const BattleView& view);
    void press(std::vector<TouchInput>& out, const engine::Vec2& at);
    void lift(std::vector<TouchInput>& out);
    void tap(std::vector<TouchInput>& out, const engine::Vec2& at);
    void tapSkill(std::vector<TouchInput>& out, const engine::Vec2& at, int counter);
    float random01();

    Style _style;
    Search _search = Search::Pruned;
    long _startSeconds;
    PilotSkill _skill;
    std::mt19937_64 _random;
    int _lastSoonest = kLookAhead + 1;   // first frame of a touch on the heading chosen last
    bool _down = false;
    engine::Vec2 _finger;
    bool _fingerSent = false;   // a move went out last frame; the craft should be at _finger now
    bool _bossSeen = false;     // the boss bar was shown last frame
    bool _secKillSent = false;  // for this boss
    int _shieldCooldown = 0;    // frames before the shield button is tried again
    int _skillWait = 0;         // frames left waiting for the last skill tap's answer
    int _skillCounter = 0;      // the tapped skill's counter when it was tapped
    bool _waitingOnShield = false;
    IdTable<Track> _tracks;            // the things followed, by their ids
    IdTable<Track> _nextTracks;        // follow()'s scratch, kept for its room
    std::vector<BattleView> _memory;   // a ring of the last reactionFrames + 1 views
    std::size_t _memoryNext = 0;
    std::size_t _memoryFilled = 0;
    int _seenAge = 0;   // frames between the picture acted on and now
    bool _hasPickup = false;
    engine::Vec2 _pickupGoal;
    engine::Vec2 _enemyGoal;
    std::vector<Threat> _threats;   // this frame's, near enough to matter
    std::vector<engine::Vec2> _steps;   // the headings tried, a step a frame each
    std::vector<engine::Vec2> _paths;   // per heading, the craft's place at frames 0 to lookAhead
    std::vector<engine::Rect> _sweeps;   // per heading, the hit box over all its places
    std::vector<engine::Rect> _reach;   // per frame, the hit box over every heading's place
    // The pruned search's: per heading and frame the craft's box; the threats' boxes over their
    // frames; the reach grown by each margin kind, per frame; each heading's costs at least.
    std::vector<BodyAt> _bodies;
    std::vector<Edges> _sweepEdges;   // per heading, its sweep's
    std::vector<bool> _sweepReady;                    // per heading, its sweep is worked out this frame
    std::vector<std::pair<int, int>> _bodiesReady;    // and the frames of its boxes worked out
    std::vector<std::size_t> _near;                   // the threats near the heading weighed
    std::size_t _lastHeading = 0;       // the heading chosen last
    std::vector<Edges> _threatEdges;
    std::vector<Edges> _reachGrown[2];
    std::vector<Floor> _floors;
    std::vector<std::uint64_t> _order;   // the headings to weigh, by floor
};
