#include "game/sim/Autopilot.h"

#include <algorithm>
#include <cmath>

using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

namespace {

constexpr float kHomeY = 140.0f;          // where the pilot likes to fly: low, with room to dodge
constexpr float kLowestY = 24.0f;
constexpr float kHighestY = 400.0f;       // never up among the enemies
constexpr float kSideMargin = 12.0f;
constexpr float kPickupTop = 440.0f;      // props and gems above this are left to come down
constexpr float kEnemyRoom = 150.0f;      // kept from every enemy: a volley fired at close range cannot be dodged
constexpr float kSafeDanger = 1.0f;       // below this a place counts as safe
constexpr float kBulletMargin = 5.0f;     // kept around the hit box
constexpr float kBodyMargin = 12.0f;
constexpr float kFollowJump = 60.0f;      // a thing that moved further was another one
constexpr int kShieldCooldown = 60;
constexpr int kShieldWhenWithin = 3;      // frames to a contact the pilot cannot dodge

float distance(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

Rect grown(const Rect& r, float by)
{
    return {r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

Rect moved(const Rect& r, const Vec2& by) { return {r.origin.x + by.x, r.origin.y + by.y, r.size.width, r.size.height}; }

} // namespace

Autopilot::Autopilot(Style style, long startSeconds) : _style(style), _startSeconds(startSeconds) {}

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

void Autopilot::follow(const BattleView& view)
{
    std::unordered_map<const void*, Track>& next = _nextTracks;
    next.clear();
    auto take = [&](const SeenThing& thing) {
        Track track;
        track.centre = thing.centre();
        auto before = _tracks.find(thing.id);
        if (before != _tracks.end() && distance(before->second.centre, track.centre) < kFollowJump) {
            track.velocity = track.centre - before->second.centre;
            track.known = true;
        }
        next[thing.id] = track;
    };
    for (const SeenThing& bullet : view.enemyBullets) take(bullet);
    for (const SeenThing& enemy : view.enemies) take(enemy);
    _tracks.swap(next);
}

Vec2 Autopilot::inField(const BattleView& view, Vec2 at)
{
    at.x = std::clamp(at.x, kSideMargin, view.screen.width - kSideMargin);
    at.y = std::clamp(at.y, kLowestY, kHighestY);
    return at;
}

void Autopilot::gatherThreats(const BattleView& view)
{
    _threats.clear();
    auto take = [&](const SeenThing& thing, float margin) {
        auto found = _tracks.find(thing.id);
        const bool known = found != _tracks.end() && found->second.known;
        Threat threat;
        // A thing seen for the first time is taken as standing still, padded.
        threat.velocity = known ? found->second.velocity : Vec2();
        threat.box = grown(thing.box, known ? 0.0f : 6.0f);
        threat.margin = margin;
        const float speed = std::hypot(threat.velocity.x, threat.velocity.y);
        if (distance(thing.centre(), view.craft) > (speed + kFingerSpeed) * kLookAhead + 120.0f) return;
        const Rect last = moved(threat.box, threat.velocity * static_cast<float>(kLookAhead));
        threat.sweep = grown(threat.box.unionWithRect(last), margin);
        _threats.push_back(threat);
    };
    for (const SeenThing& bullet : view.enemyBullets) take(bullet, kBulletMargin);
    for (const SeenThing& enemy : view.enemies)
        if (enemy.box.getMinY() < view.screen.height) take(enemy, kBodyMargin);
}

float Autopilot::dangerAt(const BattleView& view, const Vec2& step, int* soonest) const
{
    // The craft keeps going by `step` each frame (held inside the field) while every thing seen
    // keeps its own pace; the first meeting of each counts, a real touch far more than a near miss.
    Vec2 path[kLookAhead + 1];
    for (int k = 0; k <= kLookAhead; ++k) path[k] = inField(view, view.craft + step * static_cast<float>(k));
    const Rect sweep = moved(view.hitBox, path[1] - view.craft)
                           .unionWithRect(moved(view.hitBox, path[kLookAhead] - view.craft));
    float danger = 0.0f;
    int first = kLookAhead + 1;
    for (const Threat& threat : _threats) {
        if (!threat.sweep.intersectsRect(sweep)) continue;
        int nearMiss = 0;
        for (int k = 1; k <= kLookAhead; ++k) {
            const Rect body = moved(view.hitBox, path[k] - view.craft);
            const Rect box = moved(threat.box, threat.velocity * static_cast<float>(k));
            if (!box.intersectsRect(grown(body, threat.margin))) continue;
            if (!box.intersectsRect(body)) {
                if (nearMiss == 0) nearMiss = k;
                continue;
            }
            danger += 1000.0f / static_cast<float>(k);
            first = std::min(first, k);
            nearMiss = 0;
            break;
        }
        if (nearMiss > 0) danger += 150.0f / static_cast<float>(nearMiss);
    }
    if (soonest) *soonest = first;
    return danger;
}

void Autopilot::findGoals(const BattleView& view)
{
    // A pick-up within reach and safe to go for comes first, then the enemy lowest on screen.
    const SeenThing* pickup = nullptr;
    float best = 1e9f;
    auto consider = [&](const SeenThing& thing) {
        const Vec2 c = thing.centre();
        if (c.y > kPickupTop || c.y < kLowestY) return;
        const float d = distance(c, view.craft);
        if (d < best) {
            best = d;
            pickup = &thing;
        }
    };
    for (const SeenProp& prop : view.props) consider(prop);
    for (const SeenThing& gem : view.gems) consider(gem);
    _hasPickup = pickup != nullptr;
    if (pickup) {
        _pickupGoal = pickup->centre();
        _pickupGoal.y = std::clamp(_pickupGoal.y, kLowestY, kHighestY);
        _pickupGoal.x = std::clamp(_pickupGoal.x, kSideMargin, view.screen.width - kSideMargin);
    }
    _enemyGoal = Vec2(view.screen.width / 2, kHomeY);
    float lowest = view.screen.height;
    for (const SeenThing& enemy : view.enemies) {
        const Vec2 c = enemy.centre();
        if (c.y < lowest && c.y > view.craft.y + 80.0f) {
            lowest = c.y;
            _enemyGoal.x = c.x;
        }
    }
    _enemyGoal.x = std::clamp(_enemyGoal.x, kSideMargin, view.screen.width - kSideMargin);
}

float Autopilot::preferenceAt(const BattleView& view, const Vec2& at, float danger) const
{
    const Vec2& goal = _hasPickup && danger < kSafeDanger ? _pickupGoal : _enemyGoal;
    float crowding = 0.0f;
    for (const SeenThing& enemy : view.enemies) {
        const float d = distance(at, enemy.centre());
        if (d < kEnemyRoom) crowding += (kEnemyRoom - d) * 2.0f;
    }
    return distance(at, goal) * 0.05f + crowding;
}

Vec2 Autopilot::chooseTarget(const BattleView& view)
{
    follow(view);
    gatherThreats(view);
    const Vec2 from = view.craft;
    Vec2 best = inField(view, from);
    float bestCost = 1e30f;
    findGoals(view);
    // Standing still, then sixteen headings at two paces; the first of equal costs wins.
    static const std::vector<Vec2> steps = [] {
        std::vector<Vec2> all{Vec2()};
        for (int i = 0; i < 16; ++i) {
            const float angle = static_cast<float>(i) * 3.14159265f / 8.0f;
            for (float pace : {kFingerSpeed, kFingerSpeed / 2})
                all.push_back(Vec2(std::cos(angle), std::sin(angle)) * pace);
        }
        return all;
    }();
    for (const Vec2& step : steps) {
        const Vec2 next = inField(view, from + step);
        int soonest = kLookAhead + 1;
        const float danger = dangerAt(view, step, &soonest);
        const float cost = danger + preferenceAt(view, next, danger);
        if (cost < bestCost) {
            bestCost = cost;
            best = next;
            _lastSoonest = soonest;
        }
    }
    return best;
}

std::vector<TouchInput> Autopilot::steer(const BattleView& view)
{
    std::vector<TouchInput> out;
    if (!view.battleShown) {
        lift(out);
        _tracks.clear();
        return out;
    }
    if (view.rewardPopupShown) {
        tap(out, view.rewardOk);
        return out;
    }
    if (!view.running || _style == Style::Idle) return out;

    if (_shieldCooldown > 0) --_shieldCooldown;
    const bool bossNow = view.bossBarShown;
    if (bossNow && !_bossSeen) _secKillSent = false;
    _bossSeen = bossNow;
    if (bossNow && !_secKillSent && view.secKillLeft > 0) {
        _secKillSent = true;
        tap(out, view.secKillButton);
        return out;
    }

    const Vec2 target = chooseTarget(view);
    const int soonest = _lastSoonest;
    if (soonest <= kShieldWhenWithin && !view.shieldShown && view.shieldLeft > 0 && _shieldCooldown == 0) {
        _shieldCooldown = kShieldCooldown;
        tap(out, view.shieldButton);
        return out;
    }

    // A drag the craft did not follow (the grab was lost under a pause) starts again on the craft.
    if (_down && _fingerSent && distance(view.craft, _finger) > 2.0f) lift(out);
    if (!_down) {
        press(out, view.pickBox.size.width > 0 ? Vec2(view.pickBox.getMidX(), view.pickBox.getMidY()) : view.craft);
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
