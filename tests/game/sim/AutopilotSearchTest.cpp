// The pruned search must choose exactly what the plain one chooses: the same place, the same
// frames to the first touch, the same touches, frame after frame, on busy screens built to reach
// the cases the pruning leans on (ties at the field's edges, walls of bullets, a pick-up far
// off, broken boxes).
#include "game/sim/Autopilot.h"
#include "tests/game/sim/PilotViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using engine::Vec2;

namespace {

std::uint32_t idOf(std::uint64_t n) { return static_cast<std::uint32_t>(n); }

// A battle-like screen that moves on by itself: enemies drifting across the top half and firing
// aimed shots, spreads and walls, gems falling, and the craft where the pilot drags it.
class BusyScreen {
public:
    BusyScreen(std::uint32_t seed, Vec2 craft) : _random(seed), _craft(craft) {}

    BattleView view() const
    {
        BattleView v = viewWithCraftAt(_craft);
        v.shieldLeft = 3;
        v.secKillLeft = 1;
        v.bossBarShown = _frame > 300;
        for (const Thing& t : _enemies) v.enemies.push_back(t.seen());
        for (const Thing& t : _bullets) v.enemyBullets.push_back(t.seen());
        for (const Thing& t : _gems) v.gems.push_back(t.seen());
        return v;
    }

    // One frame on: the craft is where the pilot's finger went.
    void step(const std::vector<TouchInput>& touches)
    {
        for (const TouchInput& t : touches)
            if (t.id == Autopilot::kTouchId && t.phase == engine::TouchPhase::Moved) _craft = t.point;
        ++_frame;
        for (std::vector<Thing>* things : {&_enemies, &_bullets, &_gems}) {
            std::vector<Thing> kept;
            for (Thing t : *things) {
                t.at = t.at + t.velocity;
                if (t.at.x > -60 && t.at.x < 540 && t.at.y > -60 && t.at.y < 900) kept.push_back(t);
            }
            *things = kept;
        }
        if (_enemies.size() < 5 && chance(0.05f))
            _enemies.push_back({next(), {uniform(20, 460), 820}, {uniform(-2, 2), uniform(-3, -0.5f)}, 50, 40});
        for (const Thing& enemy : std::vector<Thing>(_enemies)) {
            if (!chance(0.04f)) continue;
            const Vec2 aim = _craft - enemy.at;
            const float length = std::max(1.0f, std::hypot(aim.x, aim.y));
            const float speed = uniform(2, 9);
            const int shots = chance(0.3f) ? 7 : 1;
            for (int i = 0; i < shots; ++i) {
                const float turn = (i - shots / 2) * 0.25f;
                const Vec2 v(aim.x / length * speed, aim.y / length * speed);
                const Vec2 turned(v.x * std::cos(turn) - v.y * std::sin(turn), v.x * std::sin(turn) + v.y * std::cos(turn));
                _bullets.push_back({next(), enemy.at, turned, 10, 10});
            }
        }
        if (chance(0.01f))   // a wall coming straight down with one gap
            for (float x = 10; x < 480; x += 22)
                if (std::fabs(x - _craft.x - 40) > 30) _bullets.push_back({next(), {x, 780}, {0, -6}, 12, 12});
        if (chance(0.02f)) _gems.push_back({next(), {uniform(30, 450), uniform(500, 700)}, {0, -1}, 14, 14});
    }

    void add(const Vec2& at, const Vec2& velocity, float w, float h) { _bullets.push_back({next(), at, velocity, w, h}); }

private:
    struct Thing {
        std::uint64_t id;
        Vec2 at, velocity;
        float w, h;
        SeenThing seen() const
        {
            SeenThing s;
            s.id = idOf(id);
            s.box = {at.x - w / 2, at.y - h / 2, w, h};
            return s;
        }
    };
    std::uint64_t next() { return ++_ids; }
    bool chance(float p) { return std::uniform_real_distribution<float>(0, 1)(_random) < p; }
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(_random); }

    std::mt19937 _random;
    Vec2 _craft;
    long _frame = 0;
    std::uint64_t _ids = 0;
    std::vector<Thing> _enemies, _bullets, _gems;
};

// Flies both searches side by side on the same screens; the screen follows the pruned pilot.
void expectSameFlight(BusyScreen screen, const PilotSkill& skill, int frames)
{
    Autopilot pruned(Autopilot::Style::Auto, 0, skill);
    Autopilot plain(Autopilot::Style::Auto, 0, skill);
    plain.setSearch(Autopilot::Search::Plain);
    for (int frame = 0; frame < frames; ++frame) {
        const BattleView view = screen.view();
        const std::vector<TouchInput> a = pruned.steer(view);
        const std::vector<TouchInput> b = plain.steer(view);
        ASSERT_EQ(pruned.soonestTouch(), plain.soonestTouch()) << "frame " << frame;
        ASSERT_EQ(a.size(), b.size()) << "frame " << frame;
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i].phase, b[i].phase) << "frame " << frame;
            ASSERT_EQ(a[i].id, b[i].id) << "frame " << frame;
            // Bit for bit: a place off by a rounding would fly a different battle.
            ASSERT_EQ(std::memcmp(&a[i].point, &b[i].point, sizeof(Vec2)), 0)
                << "frame " << frame << ": " << a[i].point.x << "," << a[i].point.y << " against " << b[i].point.x << ","
                << b[i].point.y;
        }
        screen.step(a);
    }
}

PilotSkill sharpWith(int lookAhead, float fingerSpeed)
{
    PilotSkill skill = PilotSkill::autopilot();
    skill.lookAhead = lookAhead;
    skill.fingerSpeed = fingerSpeed;
    return skill;
}

} // namespace

TEST(AutopilotSearch, PrunedChoosesWhatThePlainSearchChooses)
{
    PilotSkill casualSeeded = PilotSkill::casual();
    casualSeeded.seed = 11;
    struct Case {
        const char* name;
        PilotSkill skill;
        Vec2 start;
        int frames;
    } cases[] = {
        {"the sharp pilot low in the middle", PilotSkill::autopilot(), {240, 150}, 1000},
        {"the sharp pilot in a bottom corner, where headings meet at the edges", PilotSkill::autopilot(), {24, 40}, 1000},
        {"the casual pilot, late and misreading", casualSeeded, {300, 200}, 1000},
        {"a look-ahead of one frame", sharpWith(1, 14), {240, 150}, 500},
        {"the longest look-ahead and the fastest finger", sharpWith(PilotSkill::kMaxLookAhead, 60), {240, 300}, 300},
        {"a slow finger", sharpWith(40, 1), {456, 40}, 500},
    };
    for (const Case& c : cases)
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            expectSameFlight(BusyScreen(seed, c.start), c.skill, c.frames);
        }
}

TEST(AutopilotSearch, BrokenBoxesAreWeighedTheSameWay)
{
    // Things no battle shows, which the pruning must still not judge differently: boxes that are
    // NaN, infinite or enormous, and bullets too fast to follow.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec2 at, velocity;
        float w, h;
        Vec2 craft{240, 150};
    } cases[] = {
        {"a NaN place", {nan, 400}, {0, -4}, 10, 10},
        {"a NaN pace", {240, 400}, {nan, -4}, 10, 10},
        {"an infinite width", {240, 400}, {0, -4}, inf, 10},
        {"a pace that overflows", {240, 400}, {0, -3e37f}, 10, 10},
        {"an enormous box", {240, 400}, {1, -1}, 3e38f, 3e38f},
        {"far off and racing in", {240, 1e30f}, {0, -4e28f}, 10, 10},
        {"infinitely wide, its left edge overflowing on the way", {240, 300}, {-3e37f, -4}, inf, 10},
        {"beside a craft at a NaN place", {240, 300}, {0, -4}, 10, 10, {nan, 150}},
        {"beside a craft at an infinite place", {240, 300}, {0, -4}, 10, 10, {inf, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BusyScreen screen(7, c.craft);
        // Two frames of it, so its pace is read as well as its place.
        screen.add(c.at, c.velocity, c.w, c.h);
        expectSameFlight(screen, PilotSkill::autopilot(), 200);
    }
}
