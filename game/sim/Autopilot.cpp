#include "game/sim/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr float kHomeY = 150.0f;          // where the pilot likes to fly: low, with room to dodge
constexpr float kLowestY = 40.0f;         // kept from the bottom edge
constexpr float kTopRoom = 110.0f;        // kept from the top edge, where the enemies come in
constexpr float kSideMargin = 24.0f;
constexpr float kEdgeRoom = 70.0f;        // nearer an edge than this costs: a craft there has one way out
constexpr float kEdgeCost = 1.5f;         // per point inside that room
constexpr float kEnemyRoom = 150.0f;      // kept from every enemy: a volley fired at close range cannot be dodged
constexpr float kSafeDanger = 1.0f;       // below this a place counts as safe
constexpr float kBulletMargin = 5.0f;     // kept around the hit box
constexpr float kBodyMargin = 12.0f;
constexpr float kTouchDanger = 1000.0f;   // a touch k frames ahead is this much danger over k
constexpr float kNearMissDanger = 150.0f; // and a near miss (within the margin) this much
constexpr float kFollowJump = 60.0f;      // a thing that moved further was another one
constexpr float kButtonMargin = 4.0f;     // a grab keeps this far from a button
constexpr int kShieldCooldown = 60;
constexpr int kShieldWhenWithin = 3;      // frames to a contact the pilot cannot dodge
constexpr float kMisreadSpeed = 0.5f;     // a misread bullet's pace is off by up to this share
constexpr float kMisreadAngle = 0.45f;    // and its heading by up to this many radians

constexpr int kBulletKind = 0, kBodyKind = 1;   // the margins a threat is kept at
constexpr float kMargins[2] = {kBulletMargin, kBodyMargin};
constexpr std::size_t kNoEdges = static_cast<std::size_t>(-1);

float distance(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether std::hypot(dx, dy) is certainly above `limit`, or certainly below it, told by the
// squares alone: in double the squares of floats are exact and their sum all but so, and a margin
// of a thousandth of the square (a two-thousandth of the length) is far wider than hypot's error
// of about one unit in the last place. Near the limit, or with a NaN, both answer false and hypot
// must decide.
bool plainlyFarther(float dx, float dy, float limit)
{
    const double squares = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return limit >= 0 && squares > static_cast<double>(limit) * limit * 1.001;
}
bool plainlyNearer(float dx, float dy, float limit)
{
    const double squares = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return limit > 0 && squares < static_cast<double>(limit) * limit * 0.999;
}
// distance(a, b) < limit and distance(a, b) > limit, with hypot only where the squares leave doubt.
bool closerThan(const Vec2& a, const Vec2& b, float limit)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    if (plainlyNearer(dx, dy, limit)) return true;
    if (plainlyFarther(dx, dy, limit)) return false;
    return std::hypot(dx, dy) < limit;
}
bool fartherThan(const Vec2& a, const Vec2& b, float limit)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    if (plainlyFarther(dx, dy, limit)) return true;
    if (plainlyNearer(dx, dy, limit)) return false;
    return std::hypot(dx, dy) > limit;
}

Rect grown(const Rect& r, float by)
{
    return {r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

Rect moved(const Rect& r, const Vec2& by) { return {r.origin.x + by.x, r.origin.y + by.y, r.size.width, r.size.height}; }

// Rect::unionWithRect, inline for the pruned search's inner loops.
inline Rect joined(const Rect& a, const Rect& b)
{
    const float minX = std::min(a.getMinX(), b.getMinX());
    const float minY = std::min(a.getMinY(), b.getMinY());
    const float maxX = std::max(a.getMaxX(), b.getMaxX());
    const float maxY = std::max(a.getMaxY(), b.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

bool onButton(const BattleView& view, const Vec2& at)
{
    for (const Rect* button : {&view.secKillBox, &view.shieldBox, &view.pauseBox})
        if (button->size.width > 0 && grown(*button, kButtonMargin).containsPoint(at)) return true;
    return false;
}

// Where the craft may go: kept from the bottom, the sides and the top where the enemies come in.
struct Field {
    float right, top;
    explicit Field(const BattleView& view)
        : right(view.screen.width - kSideMargin), top(std::max(kLowestY, view.screen.height - kTopRoom))
    {
    }
    Vec2 hold(Vec2 at) const
    {
        at.x = std::clamp(at.x, kSideMargin, right);
        at.y = std::clamp(at.y, kLowestY, top);
        return at;
    }
};

} // namespace

std::string PilotSkill::check() const
{
    if (reactionFrames < 0 || reactionFrames > kMaxReactionFrames)
        return "the reaction delay is 0 to " + std::to_string(kMaxReactionFrames) + " frames";
    if (!(fingerSpeed >= 1.0f && fingerSpeed <= 60.0f)) return "the finger speed is 1 to 60 points a frame";
    if (lookAhead < 1 || lookAhead > kMaxLookAhead)
        return "the look-ahead is 1 to " + std::to_string(kMaxLookAhead) + " frames";
    if (!(misjudgeChance >= 0.0f && misjudgeChance <= 1.0f)) return "the chance to misjudge is 0 to 1";
    return "";
}

Autopilot::Autopilot(Style style, long startSeconds, PilotSkill skill)
    : _style(style), _startSeconds(startSeconds), _skill(skill), _random(skill.seed)
{
    _skill.reactionFrames = std::clamp(_skill.reactionFrames, 0, PilotSkill::kMaxReactionFrames);
    _skill.lookAhead = std::clamp(_skill.lookAhead, 1, PilotSkill::kMaxLookAhead);
    _skill.fingerSpeed = std::clamp(_skill.fingerSpeed, 1.0f, 60.0f);
    _lastSoonest = _skill.lookAhead + 1;
    if (_skill.reactionFrames > 0) _memory.resize(static_cast<std::size_t>(_skill.reactionFrames) + 1);
}

float Autopilot::random01()
{
    // 53 bits of the generator's word: the same number on every platform.
    return static_cast<float>(static_cast<double>(_random() >> 11) * (1.0 / 9007199254740992.0));
}

FrameInput Autopilot::nextFrame(long frame, const BattleView& view)
{
    FrameInput input;
    clockForFrame(_startSeconds, frame, input);
    input.touches = steer(view);
    return input;
}

void Autopilot::press(std::vector<TouchInput>& out, const Vec2& at)
{
    out.push_back({TouchPhase::Began, kTouchId, at});
    _down = true;
    _finger = at;
}

void Autopilot::lift(std::vector<TouchInput>& out)
{
    if (!_down) return;
    out.push_back({TouchPhase::Ended, kTouchId, _finger});
    _down = false;
    _fingerSent = false;
}

void Autopilot::tap(std::vector<TouchInput>& out, const Vec2& at)
{
    lift(out);
    out.push_back({TouchPhase::Began, kTouchId, at});
    out.push_back({TouchPhase::Ended, kTouchId, at});
}

void Autopilot::tapSkill(std::vector<TouchInput>& out, const Vec2& at, int counter)
{
    // The steering finger stays where it is; a second one taps.
    out.push_back({TouchPhase::Began, kTapTouchId, at});
    out.push_back({TouchPhase::Ended, kTapTouchId, at});
    _skillWait = kSkillWaitFrames;
    _skillCounter = counter;
}

bool Autopilot::grabPoint(const BattleView& view, Vec2& out)
{
    const Rect& box = view.pickBox;
    const Vec2 centre = box.size.width > 0 ? Vec2(box.getMidX(), box.getMidY()) : view.craft;
    const Rect screen(0, 0, view.screen.width, view.screen.height);
    auto usable = [&](const Vec2& at) { return screen.containsPoint(at) && !onButton(view, at); };
    if (usable(centre)) {
        out = centre;
        return true;
    }
    if (box.size.width <= 0) return false;
    // The nearest free point of a grid over the box, inset so a rounding cannot leave it.
    constexpr int kSteps = 8;
    bool found = false;
    float best = 1e30f;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const Vec2 at(box.origin.x + 2 + (box.size.width - 4) * i / kSteps,
                          box.origin.y + 2 + (box.size.height - 4) * j / kSteps);
            if (!usable(at)) continue;
            const float d = distance(at, centre);
            if (d < best) {
                best = d;
                out = at;
                found = true;
            }
        }
    return found;
}

void Autopilot::follow(const BattleView& seen)
{
    IdTable<Track>& next = _nextTracks;
    next.clear();
    auto take = [&](const SeenThing& thing, bool bullet) {
        Track track;
        track.centre = thing.centre();
        const Track* before = _tracks.find(thing.id);
        if (before && closerThan(before->centre, track.centre, kFollowJump)) {
            track.velocity = track.centre - before->centre;
            track.known = true;
            track.judged = before->judged;
            track.misreadBy = before->misreadBy;
            if (bullet && !track.judged && _skill.misjudgeChance > 0.0f) {
                // Read once, when its pace first shows: a misread line stays misread.
                track.judged = true;
                if (random01() < _skill.misjudgeChance) {
                    const float speedBy = (random01() * 2 - 1) * kMisreadSpeed;
                    const float turn = (random01() * 2 - 1) * kMisreadAngle;
                    const Vec2 v = track.velocity;
                    const Vec2 turned(v.x * std::cos(turn) - v.y * std::sin(turn),
                                      v.x * std::sin(turn) + v.y * std::cos(turn));
                    track.misreadBy = turned * (1.0f + speedBy) - v;
                }
            }
        }
        next.set(thing.id, track);
    };
    for (const SeenThing& bullet : seen.enemyBullets) take(bullet, true);
    for (const SeenThing& enemy : seen.enemies) take(enemy, false);
    _tracks.swap(next);
}

const BattleView& Autopilot::remember(const BattleView& view)
{
    if (_memory.empty()) return view;
    _memory[_memoryNext] = view;
    _memoryNext = (_memoryNext + 1) % _memory.size();
    _memoryFilled = std::min(_memoryFilled + 1, _memory.size());
    // The oldest kept: reactionFrames old once the ring is full, the first view before that.
    const std::size_t oldest = _memoryFilled < _memory.size() ? 0 : _memoryNext;
    _seenAge = static_cast<int>(_memoryFilled) - 1;
    return _memory[oldest];
}

Vec2 Autopilot::inField(const BattleView& view, Vec2 at) { return Field(view).hold(at); }

void Autopilot::gatherThreats(const BattleView& view, const BattleView& seen)
{
    _threats.clear();
    const int ahead = _skill.lookAhead;
    const int lag = &seen == &view ? 0 : _seenAge;
    auto take = [&](const SeenThing& thing, int kind) {
        const Track* found = _tracks.find(thing.id);
        const bool known = found && found->known;
        Threat threat;
        // A thing seen for the first time is taken as standing still, padded.
        threat.velocity = known ? found->velocity + found->misreadBy : Vec2();
        // What it saw late is carried on along its line to now, as a player's eye leads a moving
        // thing: only what came in or turned within the reaction time is where it is not expected.
        threat.box = grown(moved(thing.box, threat.velocity * static_cast<float>(lag)), known ? 0.0f : 6.0f);
        threat.margin = kMargins[kind];
        threat.kind = kind;
        const float speed = std::hypot(threat.velocity.x, threat.velocity.y);
        if (fartherThan(thing.centre(), view.craft, (speed + _skill.fingerSpeed) * ahead + 120.0f)) return;
        _threats.push_back(threat);
    };
    for (const SeenThing& bullet : seen.enemyBullets) take(bullet, kBulletKind);
    for (const SeenThing& enemy : seen.enemies)
        if (enemy.box.getMinY() < view.screen.height) take(enemy, kBodyKind);
}

void Autopilot::planPaths(const BattleView& view)
{
    // The craft keeps going by each heading's step every frame (held inside the field); what any
    // heading can cover at frame k bounds what a threat must reach to matter then.
    const int ahead = _skill.lookAhead;
    const std::size_t stride = static_cast<std::size_t>(ahead) + 1;
    _paths.resize(_steps.size() * stride);
    _reach.assign(stride, Rect());
    _sweeps.resize(_steps.size());
    bool finiteSteps = std::isfinite(view.craft.x) && std::isfinite(view.craft.y);
    for (const Vec2& step : _steps) finiteSteps = finiteSteps && std::isfinite(step.x) && std::isfinite(step.y);
    if (_search == Search::Pruned && finiteSteps) {
        // Each heading's path is followed only once the heading is weighed; its first place is
        // its preference's. Holding in the field keeps the order of places, so the reach at a
        // frame is the place of the smallest and of the largest step on each axis.
        _sweepReady.assign(_steps.size(), false);
        _bodiesReady.assign(_steps.size(), {1, 0});
        _sweepEdges.resize(_steps.size());
        const Field field(view);
        for (std::size_t i = 0; i < _steps.size(); ++i) _paths[i * stride + 1] = field.hold(view.craft + _steps[i] * 1.0f);
        Vec2 least = _steps[0], most = _steps[0];
        for (const Vec2& step : _steps) {
            least = Vec2(std::min(least.x, step.x), std::min(least.y, step.y));
            most = Vec2(std::max(most.x, step.x), std::max(most.y, step.y));
        }
        for (int k = 1; k <= ahead; ++k) {
            const Vec2 low = field.hold(view.craft + least * static_cast<float>(k));
            const Vec2 high = field.hold(view.craft + most * static_cast<float>(k));
            _reach[k] = joined(moved(view.hitBox, low - view.craft), moved(view.hitBox, high - view.craft));
        }
        planThreatsPruned();
        return;
    }
    _sweepReady.assign(_steps.size(), true);
    const Field field(view);
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        for (int k = 0; k <= ahead; ++k) _paths[i * stride + k] = field.hold(view.craft + _steps[i] * static_cast<float>(k));
        // A heading moves the craft along a line (held in the field), so its first and last
        // places bound all of them.
        _sweeps[i] = moved(view.hitBox, _paths[i * stride + 1] - view.craft)
                         .unionWithRect(moved(view.hitBox, _paths[i * stride + ahead] - view.craft));
    }
    for (int k = 1; k <= ahead; ++k) {
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            const Vec2& at = _paths[i * stride + k];
            minX = std::min(minX, at.x);
            minY = std::min(minY, at.y);
            maxX = std::max(maxX, at.x);
            maxY = std::max(maxY, at.y);
        }
        const Rect low = moved(view.hitBox, Vec2(minX, minY) - view.craft);
        const Rect high = moved(view.hitBox, Vec2(maxX, maxY) - view.craft);
        _reach[k] = low.unionWithRect(high);
    }
    _bodiesReady.assign(_steps.size(), {1, 0});
    _sweepEdges.resize(_steps.size());
    for (std::size_t i = 0; i < _steps.size(); ++i) _sweepEdges[i] = Edges::of(_sweeps[i]);
    if (_search == Search::Plain) planThreatsPlain();
    else planThreatsPruned();
}

void Autopilot::readyBodies(const BattleView& view, std::size_t heading, int from, int to)
{
    // The craft's boxes on this heading over frames from-to, with those worked out before.
    std::pair<int, int>& ready = _bodiesReady[heading];
    if (ready.first <= ready.second) {
        if (from >= ready.first && to <= ready.second) return;
        from = std::min(from, ready.first);
        to = std::max(to, ready.second);
    }
    ready = {from, to};
    const Field field(view);
    BodyAt* bodies = &_bodies[heading * (static_cast<std::size_t>(_skill.lookAhead) + 1)];
    for (int k = from; k <= to; ++k) {
        const Vec2 at = field.hold(view.craft + _steps[heading] * static_cast<float>(k));
        const Rect body = moved(view.hitBox, at - view.craft);
        bodies[k].bare = Edges::of(body);
        for (int kind : {kBulletKind, kBodyKind}) bodies[k].grown[kind] = Edges::of(grown(body, kMargins[kind]));
    }
}

void Autopilot::planThreatsPlain()
{
    // Each threat's frames within that reach; one that never comes near is dropped.
    const int ahead = _skill.lookAhead;
    std::size_t kept = 0;
    for (Threat& threat : _threats) {
        threat.firstFrame = 0;
        for (int k = 1; k <= ahead; ++k) {
            const Rect box = moved(threat.box, threat.velocity * static_cast<float>(k));
            // Half a point of slack: the reach only prunes, and rounding must never prune a meeting.
            if (!box.intersectsRect(grown(_reach[k], threat.margin + 0.5f))) continue;
            if (threat.firstFrame == 0) threat.firstFrame = k;
            threat.lastFrame = k;
        }
        if (threat.firstFrame == 0) continue;
        const Rect from = moved(threat.box, threat.velocity * static_cast<float>(threat.firstFrame));
        const Rect to = moved(threat.box, threat.velocity * static_cast<float>(threat.lastFrame));
        threat.sweep = grown(from.unionWithRect(to), threat.margin + 0.5f);
        _threats[kept++] = threat;
    }
    _threats.resize(kept);
}

void Autopilot::planThreatsPruned()
{
    // The plain plan's frames and sweeps, with every box that is tested again and again worked out
    // once as edges: the craft's per heading and frame, each threat's per frame in reach.
    const int ahead = _skill.lookAhead;
    const std::size_t stride = static_cast<std::size_t>(ahead) + 1;
    _bodies.resize(_steps.size() * stride);
    // The reach at every frame, grown as the plain plan grows it, and the box over all of those:
    // a threat that keeps out of that box keeps out of every frame's reach.
    Edges everywhere[2];
    bool bounded[2];   // every edge of the reach is finite
    for (int kind : {kBulletKind, kBodyKind}) {
        _reachGrown[kind].resize(stride);
        Edges all{1e30f, -1e30f, 1e30f, -1e30f};
        bounded[kind] = true;
        for (int k = 1; k <= ahead; ++k) {
            const Edges e = Edges::of(grown(_reach[k], kMargins[kind] + 0.5f));
            _reachGrown[kind][k] = e;
            bounded[kind] = bounded[kind] && e.finite();
            all = {std::min(all.minX, e.minX), std::max(all.maxX, e.maxX), std::min(all.minY, e.minY),
                   std::max(all.maxY, e.maxY)};
        }
        everywhere[kind] = all;
    }
    _threatEdges.clear();
    std::size_t kept = 0;
    for (Threat& threat : _threats) {
        // A threat moves along a line, and rounding keeps each edge's order from frame to frame,
        // so its boxes at the first and last frames bound all of them.
        const Edges first = Edges::of(moved(threat.box, threat.velocity * 1.0f));
        const Edges last = Edges::of(moved(threat.box, threat.velocity * static_cast<float>(ahead)));
        const Edges swept{std::min(first.minX, last.minX), std::max(first.maxX, last.maxX),
                          std::min(first.minY, last.minY), std::max(first.maxY, last.maxY)};
        if (bounded[threat.kind] && first.finite() && last.finite() && !swept.meets(everywhere[threat.kind])) continue;
        // Its first and last frames in reach, sought from either end.
        const std::vector<Edges>& grownReach = _reachGrown[threat.kind];
        auto boxAt = [&](int k) { return Edges::of(moved(threat.box, threat.velocity * static_cast<float>(k))); };
        threat.firstFrame = 0;
        for (int k = 1; k <= ahead && threat.firstFrame == 0; ++k)
            if (boxAt(k).meets(grownReach[k])) threat.firstFrame = k;
        if (threat.firstFrame == 0) continue;
        threat.lastFrame = threat.firstFrame;
        for (int k = ahead; k > threat.firstFrame; --k)
            if (boxAt(k).meets(grownReach[k])) {
                threat.lastFrame = k;
                break;
            }
        threat.edges = kNoEdges;   // worked out once a heading weighed comes near it
        const Rect from = moved(threat.box, threat.velocity * static_cast<float>(threat.firstFrame));
        const Rect to = moved(threat.box, threat.velocity * static_cast<float>(threat.lastFrame));
        threat.sweep = grown(joined(from, to), threat.margin + 0.5f);
        threat.sweepEdges = Edges::of(threat.sweep);
        if (&_threats[kept] != &threat) _threats[kept] = threat;
        ++kept;
    }
    _threats.resize(kept);
}

float Autopilot::dangerAt(const BattleView& view, std::size_t heading, int* soonest) const
{
    // Every thing seen keeps its own pace; the first meeting of each counts, a real touch far
    // more than a near miss.
    const int ahead = _skill.lookAhead;
    const Vec2* path = &_paths[heading * (static_cast<std::size_t>(ahead) + 1)];
    float danger = 0.0f;
    int first = ahead + 1;
    const Rect& sweep = _sweeps[heading];
    for (const Threat& threat : _threats) {
        if (!threat.sweep.intersectsRect(sweep)) continue;
        int nearMiss = 0;
        for (int k = threat.firstFrame; k <= threat.lastFrame; ++k) {
            const Rect body = moved(view.hitBox, path[k] - view.craft);
            const Rect box = moved(threat.box, threat.velocity * static_cast<float>(k));
            if (!box.intersectsRect(grown(body, threat.margin))) continue;
            if (!box.intersectsRect(body)) {
                if (nearMiss == 0) nearMiss = k;
                continue;
            }
            danger += kTouchDanger / static_cast<float>(k);
            first = std::min(first, k);
            nearMiss = 0;
            break;
        }
        if (nearMiss > 0) danger += kNearMissDanger / static_cast<float>(nearMiss);
    }
    if (soonest) *soonest = first;
    return danger;
}

bool Autopilot::dangerFast(const BattleView& view, std::size_t heading, const Best* best, const Floor& floor, float& danger,
                           int& soonest)
{
    // dangerAt, threat by threat in the same order, so the sum rounds the same. Each term is
    // positive, so the sum so far is a floor of the whole and of the cost with it.
    const int ahead = _skill.lookAhead;
    const std::size_t stride = static_cast<std::size_t>(ahead) + 1;
    if (!_sweepReady[heading]) {
        // What the craft covers on this heading: its boxes at the first and the last frame.
        _sweepReady[heading] = true;
        const Vec2 last = Field(view).hold(view.craft + _steps[heading] * static_cast<float>(ahead));
        _sweepEdges[heading] = Edges::of(joined(moved(view.hitBox, _paths[heading * stride + 1] - view.craft),
                                                moved(view.hitBox, last - view.craft)));
    }
    // The threats that may come near on this heading, and the frames they may do it on.
    const Edges& sweep = _sweepEdges[heading];
    _near.clear();
    int from = ahead + 1, to = 0;
    for (std::size_t i = 0; i < _threats.size(); ++i)
        if (_threats[i].sweepEdges.meets(sweep)) {
            _near.push_back(i);
            from = std::min(from, _threats[i].firstFrame);
            to = std::max(to, _threats[i].lastFrame);
        }
    danger = 0.0f;
    soonest = ahead + 1;
    if (_near.empty()) return true;
    readyBodies(view, heading, from, to);
    const BodyAt* bodies = &_bodies[heading * stride];
    for (std::size_t index : _near) {
        Threat& threat = _threats[index];
        if (threat.edges == kNoEdges) {
            threat.edges = _threatEdges.size();
            for (int k = threat.firstFrame; k <= threat.lastFrame; ++k)
                _threatEdges.push_back(Edges::of(moved(threat.box, threat.velocity * static_cast<float>(k))));
        }
        const Edges* boxes = &_threatEdges[threat.edges];
        int nearMiss = 0;
        bool touched = false;
        for (int k = threat.firstFrame; k <= threat.lastFrame; ++k) {
            const Edges& box = boxes[k - threat.firstFrame];
            if (!box.meets(bodies[k].grown[threat.kind])) continue;
            if (!box.meets(bodies[k].bare)) {
                if (nearMiss == 0) nearMiss = k;
                continue;
            }
            danger += kTouchDanger / static_cast<float>(k);
            soonest = std::min(soonest, k);
            touched = true;
            break;
        }
        if (!touched && nearMiss > 0) danger += kNearMissDanger / static_cast<float>(nearMiss);
        if (best && (touched || nearMiss > 0) &&
            !best->couldLose(danger + (danger < kSafeDanger ? floor.either : floor.unsafe), heading))
            return false;
    }
    return true;
}

void Autopilot::findGoals(const BattleView& view, const BattleView& seen)
{
    // A pick-up within reach and safe to go for comes first, then the enemy lowest on screen.
    const SeenThing* pickup = nullptr;
    float best = 1e9f;
    const float top = view.screen.height - kTopRoom;
    auto consider = [&](const SeenThing& thing) {
        const Vec2 c = thing.centre();
        if (c.y > top || c.y < kLowestY) return;
        const float d = distance(c, view.craft);
        if (d < best) {
            best = d;
            pickup = &thing;
        }
    };
    for (const SeenProp& prop : seen.props) consider(prop);
    for (const SeenThing& gem : seen.gems) consider(gem);
    _hasPickup = pickup != nullptr;
    if (pickup) _pickupGoal = inField(view, pickup->centre());
    _enemyGoal = Vec2(view.screen.width / 2, kHomeY);
    float lowest = view.screen.height;
    for (const SeenThing& enemy : seen.enemies) {
        const Vec2 c = enemy.centre();
        if (c.y < lowest && c.y > view.craft.y + 80.0f) {
            lowest = c.y;
            _enemyGoal.x = c.x;
        }
    }
    _enemyGoal = inField(view, _enemyGoal);
}

float Autopilot::crowdingAt(const BattleView& seen, const Vec2& at)
{
    float crowding = 0.0f;
    for (const SeenThing& enemy : seen.enemies) {
        const Vec2 c = enemy.centre();
        if (plainlyFarther(at.x - c.x, at.y - c.y, kEnemyRoom)) continue;
        const float d = distance(at, c);
        if (d < kEnemyRoom) crowding += (kEnemyRoom - d) * 2.0f;
    }
    return crowding;
}

float Autopilot::corneredAt(const BattleView& view, const Vec2& at)
{
    // Room to every side: at an edge a craft can dodge only one way.
    const float edge = std::min({at.x, view.screen.width - at.x, at.y});
    return edge < kEdgeRoom ? (kEdgeRoom - edge) * kEdgeCost : 0.0f;
}

float Autopilot::preferenceAt(const BattleView& view, const BattleView& seen, const Vec2& at, float danger) const
{
    const Vec2& goal = _hasPickup && danger < kSafeDanger ? _pickupGoal : _enemyGoal;
    return distance(at, goal) * 0.05f + crowdingAt(seen, at) + corneredAt(view, at);
}

Vec2 Autopilot::chooseTarget(const BattleView& view)
{
    const BattleView& seen = remember(view);
    follow(seen);
    gatherThreats(view, seen);
    findGoals(view, seen);
    // Standing still, then sixteen headings at two paces; the first of equal costs wins.
    if (_steps.empty()) {
        const float pace = _skill.fingerSpeed;
        _steps.push_back(Vec2());
        for (int i = 0; i < 16; ++i) {
            const float angle = static_cast<float>(i) * 3.14159265f / 8.0f;
            for (float p : {pace, pace / 2}) _steps.push_back(Vec2(std::cos(angle), std::sin(angle)) * p);
        }
    }
    planPaths(view);
    if (_search == Search::Pruned) return choosePruned(view, seen);
    const Vec2 from = view.craft;
    Vec2 best = inField(view, from);
    float bestCost = 1e30f;
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        const Vec2 next = inField(view, from + _steps[i]);
        int soonest = _skill.lookAhead + 1;
        const float danger = dangerAt(view, i, &soonest);
        const float cost = danger + preferenceAt(view, seen, next, danger);
        if (cost < bestCost) {
            bestCost = cost;
            best = next;
            _lastSoonest = soonest;
        }
    }
    return best;
}

Vec2 Autopilot::choosePruned(const BattleView& view, const BattleView& seen)
{
    // A heading costs its danger plus its preference, which is cheap and depends on the danger
    // only through the goal: with no danger it costs its safe preference, and with any danger at
    // least the least danger there is more. The headings are weighed from the lowest such floor
    // up, and none once its floor cannot beat the best so far: the same choice as weighing all of
    // them in turn.
    const std::size_t stride = static_cast<std::size_t>(_skill.lookAhead) + 1;
    const std::size_t count = _steps.size();
    _floors.resize(count);
    _order.resize(count);
    // Any danger at all is a near miss at the last frame or more, and the sum of positive terms
    // is never below its first: a heading costs its safe preference or at least that much more.
    const float leastDanger = kNearMissDanger / static_cast<float>(_skill.lookAhead);
    bool ordered = true;   // false when a floor is NaN: then every heading is weighed in turn
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2& next = _paths[i * stride + 1];
        const float crowding = crowdingAt(seen, next);
        const float cornered = corneredAt(view, next);
        Floor& floor = _floors[i];
        floor.unsafe = distance(next, _enemyGoal) * 0.05f + crowding + cornered;
        floor.safe = _hasPickup ? distance(next, _pickupGoal) * 0.05f + crowding + cornered : floor.unsafe;
        floor.either = std::min(floor.safe, floor.unsafe);
        floor.least = std::min(floor.safe, leastDanger + (leastDanger >= kSafeDanger ? floor.unsafe : floor.either));
        if (!(floor.least >= 0.0f) || floor.safe != floor.safe || floor.unsafe != floor.unsafe) ordered = false;
        // A float of 0 or more sorts as its bits do: the floor in the high word, the heading below.
        std::uint32_t bits;
        const float at = floor.least + 0.0f;   // no -0
        std::memcpy(&bits, &at, sizeof bits);
        _order[i] = static_cast<std::uint64_t>(bits) << 32 | i;
    }

    Best best;
    int bestSoonest = _lastSoonest;
    auto weigh = [&](std::size_t i) {
        const Floor& floor = _floors[i];
        float danger = 0.0f;
        int soonest = 0;
        if (!dangerFast(view, i, ordered ? &best : nullptr, floor, danger, soonest)) return;
        const float cost = danger + (_hasPickup && danger < kSafeDanger ? floor.safe : floor.unsafe);
        if (best.couldLose(cost, i)) {
            best.cost = cost;
            best.heading = i;
            best.found = true;
            bestSoonest = soonest;
        }
    };
    // Last frame's choice is likely good again: weighed first, it sets a bar the others seldom pass.
    const std::size_t likely = _lastHeading < count ? _lastHeading : 0;
    if (ordered) weigh(likely);
    for (std::size_t taken = 0; taken < count; ++taken) {
        // The cheapest left, picked out one at a time: most decisions weigh only one or two.
        if (ordered) {
            std::size_t least = taken;
            for (std::size_t j = taken + 1; j < count; ++j)
                if (_order[j] < _order[least]) least = j;
            std::swap(_order[taken], _order[least]);
        }
        const std::size_t i = static_cast<std::size_t>(_order[taken] & 0xffffffffu);
        if (ordered && i == likely) continue;
        if (ordered && !best.couldLose(_floors[i].least, i)) break;
        weigh(i);
    }
    _lastSoonest = bestSoonest;
    if (!best.found) return inField(view, view.craft);
    _lastHeading = best.heading;
    return _paths[best.heading * stride + 1];
}

std::vector<TouchInput> Autopilot::steer(const BattleView& view)
{
    std::vector<TouchInput> out;
    if (!view.battleShown) {
        lift(out);
        _tracks.clear();
        _memoryFilled = 0;
        _memoryNext = 0;
        return out;
    }
    if (view.rewardPopupShown) {
        tap(out, view.rewardOk);
        return out;
    }
    if (!view.running || _style == Style::Idle) return out;

    if (_shieldCooldown > 0) --_shieldCooldown;
    if (_skillWait > 0) {
        // The last tap is answered once its counter drops.
        const int counter = _waitingOnShield ? view.shieldLeft : view.secKillLeft;
        if (counter < _skillCounter) _skillWait = 0;
        else --_skillWait;
    }
    const bool bossNow = view.bossBarShown;
    if (bossNow && !_bossSeen) _secKillSent = false;
    _bossSeen = bossNow;

    const Vec2 target = chooseTarget(view);
    const int soonest = _lastSoonest;
    if (_skillWait == 0) {
        if (bossNow && !_secKillSent && view.secKillLeft > 0) {
            _secKillSent = true;
            _waitingOnShield = false;
            tapSkill(out, view.secKillButton, view.secKillLeft);
        } else if (soonest <= kShieldWhenWithin && !view.shieldShown && view.shieldLeft > 0 && _shieldCooldown == 0) {
            _shieldCooldown = kShieldCooldown;
            _waitingOnShield = true;
            tapSkill(out, view.shieldButton, view.shieldLeft);
        }
    }

    // A drag the craft did not follow (the grab was lost under a pause) starts again on the craft.
    if (_down && _fingerSent && distance(view.craft, _finger) > 2.0f) lift(out);
    if (!_down) {
        Vec2 grab;
        if (!grabPoint(view, grab)) return out;   // every part of the craft under a button: wait
        press(out, grab);
        _fingerSent = false;
        // The craft jumps to the finger on the first move: the move goes from the craft itself.
        _finger = view.craft;
    }
    if (distance(target, _finger) > 0.01f) {
        out.push_back({TouchPhase::Moved, kTouchId, target});
        _finger = target;
        _fingerSent = true;
    }
    return out;
}
