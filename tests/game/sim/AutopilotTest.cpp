// The autopilot on views built by hand: what it does with what it sees.
#include "game/sim/Autopilot.h"
#include "tests/game/sim/PilotViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

namespace {

SeenThing thingAt(const Vec2& centre, float w, float h, std::uint32_t id)
{
    SeenThing thing;
    thing.id = id;
    thing.box = {centre.x - w / 2, centre.y - h / 2, w, h};
    return thing;
}

// The id of the i-th of a run of things.
std::uint32_t idOf(std::size_t i) { return static_cast<std::uint32_t>(i + 10); }

bool onAButton(const BattleView& view, const Vec2& at)
{
    return view.secKillBox.containsPoint(at) || view.shieldBox.containsPoint(at) || view.pauseBox.containsPoint(at);
}

int tapsOn(const std::vector<TouchInput>& touches, const Rect& button)
{
    int taps = 0;
    for (const TouchInput& t : touches)
        if (t.phase == TouchPhase::Began && button.containsPoint(t.point)) ++taps;
    return taps;
}

bool hasTap(const std::vector<TouchInput>& touches, const Vec2& at)
{
    // A tap is a Began directly followed by an Ended at exactly the same point. Writing i + 1 <
    // size keeps an empty list from wrapping round, as size is unsigned.
    for (std::size_t i = 0; i + 1 < touches.size(); ++i)
        if (touches[i].phase == TouchPhase::Began && touches[i + 1].phase == TouchPhase::Ended &&
            touches[i].point == at && touches[i + 1].point == at)
            return true;
    return false;
}

// The craft as the drag would leave it: at the last point the finger moved to.
void follow(BattleView& view, const std::vector<TouchInput>& touches)
{
    for (const TouchInput& t : touches)
        if (t.phase == TouchPhase::Moved) {
            // The shift has to be taken before the craft is overwritten, or both boxes would stay
            // behind.
            const Vec2 by = t.point - view.craft;
            view.craft = t.point;
            view.hitBox.origin += by;
            view.pickBox.origin += by;
        }
}

} // namespace

TEST(Autopilot, DragBeginsOnTheCraftAndMovesNoFasterThanAFinger)
{
    Autopilot pilot;
    BattleView view = viewWithCraftAt({240, 400});   // high up: it heads for the lower part
    const auto first = pilot.steer(view);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0].phase, TouchPhase::Began);
    EXPECT_TRUE(view.pickBox.containsPoint(first[0].point)) << "a drag that starts off the craft grabs nothing";
    EXPECT_EQ(first[1].phase, TouchPhase::Moved);
    for (int frame = 0; frame < 60; ++frame) {
        const Vec2 before = view.craft;
        // The first answer was already asked for above. Asking again for frame 0 would put the
        // pilot, which remembers that its finger is down, one call ahead of the view.
        const auto touches = frame == 0 ? first : pilot.steer(view);
        follow(view, touches);
        // The small extra allows for rounding in the length.
        EXPECT_LE((view.craft - before).length(), Autopilot::kFingerSpeed + 0.01f);
        if (frame == 0) continue;
        for (const TouchInput& t : touches) EXPECT_EQ(t.phase, TouchPhase::Moved) << "the finger stays down";
    }
    EXPECT_LT(view.craft.y, 300.0f);
}

TEST(Autopilot, StepsOutOfTheLineOfABulletComingStraightDown)
{
    Autopilot pilot;
    BattleView view = viewWithCraftAt({240, 140});
    const std::uint32_t bullet = 1;
    // Two frames to read its pace: 6 points a frame, straight down at the craft.
    view.enemyBullets = {thingAt({240, 260}, 12, 12, bullet)};
    follow(view, pilot.steer(view));
    view.enemyBullets = {thingAt({240, 254}, 12, 12, bullet)};
    for (int frame = 0; frame < 40; ++frame) {
        follow(view, pilot.steer(view));
        SeenThing& b = view.enemyBullets[0];
        b.box.origin.y -= 6;
        EXPECT_FALSE(b.box.intersectsRect(view.hitBox)) << "hit at frame " << frame;
    }
}

TEST(Autopilot, ConfirmsTheRewardPopupLiftingTheDragFirst)
{
    Autopilot pilot;
    BattleView view = viewWithCraftAt({240, 140});
    pilot.steer(view);   // the finger is down now
    view.running = false;
    view.rewardPopupShown = true;
    view.rewardOk = {240, 300};
    const auto touches = pilot.steer(view);
    // One touch to lift the drag and two for the tap on OK. The lift has to come first, since the
    // finger is still down from the frame before.
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(hasTap(touches, view.rewardOk));
}

TEST(Autopilot, InstantKillGoesOncePerBossAndOnlyWithAChargeLeft)
{
    struct Case {
        const char* name;
        int charges;
        bool expectTap;
    } cases[] = {{"with a charge", 2, true}, {"without one", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Autopilot pilot;
        BattleView view = viewWithCraftAt({240, 140});
        view.secKillLeft = c.charges;
        // A frame without the boss bar comes first, so that the bar's appearance is a change the
        // pilot can notice.
        pilot.steer(view);
        view.bossBarShown = true;
        EXPECT_EQ(hasTap(pilot.steer(view), view.secKillButton), c.expectTap);
        // The view's charges are not lowered after the tap, so it is the pilot's own memory of
        // this boss that must hold back a second one.
        for (int i = 0; i < 30; ++i) EXPECT_FALSE(hasTap(pilot.steer(view), view.secKillButton));
        // The next boss gets its own.
        view.bossBarShown = false;
        // A frame with the bar gone is what tells one boss from the next.
        pilot.steer(view);
        view.bossBarShown = true;
        EXPECT_EQ(hasTap(pilot.steer(view), view.secKillButton), c.expectTap);
    }
}

TEST(Autopilot, RaisesTheShieldOnlyWhenAHitCannotBeDodged)
{
    // At the bottom edge under a wall of bullets a few frames away, wider than the craft can leave.
    auto boxedIn = [](BattleView& view, int frame) {
        view.enemyBullets.clear();
        for (int i = 0; i < 9; ++i)
            view.enemyBullets.push_back(thingAt({140.0f + 25 * i, 70.0f - 8.0f * frame}, 24, 24, idOf(i)));
    };
    struct Case {
        const char* name;
        int charges;
        bool shieldOn;
        bool expectTap;
    } cases[] = {
        {"a charge left", 1, false, true},
        {"no charge", 0, false, false},
        {"already shielded", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Autopilot pilot;
        BattleView view = viewWithCraftAt({240, 30});
        view.shieldLeft = c.charges;
        view.shieldShown = c.shieldOn;
        boxedIn(view, 0);
        pilot.steer(view);
        boxedIn(view, 1);
        EXPECT_EQ(hasTap(pilot.steer(view), view.shieldButton), c.expectTap);
    }
}

// Parked in a bottom corner beside the shield button, under a wall of bullets it cannot leave:
// one shield per decision, no grab on a button, and the finger keeps steering through it all.
TEST(Autopilot, ShieldsOncePerDecisionAndNeverGrabsAButtonInACorner)
{
    Autopilot pilot;
    BattleView view = viewWithCraftAt({399, 24});
    view.shieldLeft = 3;
    int shieldTaps = 0;
    int shieldFrames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        view.enemyBullets.clear();
        for (int i = 0; i < 9; ++i)
            view.enemyBullets.push_back(thingAt({300.0f + 20 * i, 120.0f - 8.0f * frame}, 24, 24, idOf(i)));
        const auto touches = pilot.steer(view);
        for (const TouchInput& t : touches) {
            if (t.phase == TouchPhase::Began && t.id == Autopilot::kTouchId) {
                EXPECT_FALSE(onAButton(view, t.point)) << "the grab landed on a button at frame " << frame;
            }
            if (t.id == Autopilot::kTouchId) {
                EXPECT_NE(t.phase, TouchPhase::Ended) << "the steering finger lifted";
            }
        }
        const int taps = tapsOn(touches, view.shieldBox);
        EXPECT_LE(taps, 1) << "frame " << frame;
        shieldTaps += taps;
        // The game answers a tap at once: the counter drops and the shield shows for a while.
        if (taps > 0 && view.shieldLeft > 0) {
            --view.shieldLeft;
            shieldFrames = 20;
        }
        view.shieldShown = shieldFrames > 0;
        if (shieldFrames > 0) --shieldFrames;
        follow(view, touches);
    }
    EXPECT_GE(shieldTaps, 1) << "the hit could not be dodged";
    EXPECT_LE(shieldTaps, 1) << "charges burned while the shield was up";
}

TEST(Autopilot, SkillTapsUseASecondFingerAndWaitForTheirAnswer)
{
    Autopilot pilot;
    BattleView view = viewWithCraftAt({240, 140});
    view.secKillLeft = 2;
    follow(view, pilot.steer(view));   // the steering finger is down
    view.bossBarShown = true;
    const auto touches = pilot.steer(view);
    ASSERT_EQ(tapsOn(touches, view.secKillBox), 1);
    for (const TouchInput& t : touches)
        if (view.secKillBox.containsPoint(t.point)) {
            EXPECT_EQ(t.id, Autopilot::kTapTouchId);
        } else {
            EXPECT_EQ(t.phase, TouchPhase::Moved) << "the steering finger stays down";
        }
    // A counter that does not drop (the tap not answered yet) is not tapped again at once, nor
    // is the other skill: one decision at a time.
    view.shieldLeft = 3;
    for (int i = 0; i < Autopilot::kSkillWaitFrames - 1; ++i) {
        const auto later = pilot.steer(view);
        EXPECT_EQ(tapsOn(later, view.secKillBox) + tapsOn(later, view.shieldBox), 0) << "frame " << i;
    }
}

TEST(Autopilot, GrabPointAvoidsButtonsAndTheScreenEdge)
{
    struct Case {
        const char* name;
        Vec2 craft;
        bool found;
    } cases[] = {
        {"open field", {240, 300}, true},
        {"beside the shield button", {399, 24}, true},
        {"beside the instant kill", {70, 40}, true},
        {"beside the pause button", {400, 763}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleView view = viewWithCraftAt(c.craft);
        Vec2 grab;
        ASSERT_EQ(Autopilot::grabPoint(view, grab), c.found);
        EXPECT_TRUE(view.pickBox.containsPoint(grab));
        EXPECT_FALSE(onAButton(view, grab));
        EXPECT_TRUE(Rect(0, 0, 480, 800).containsPoint(grab));
    }
    BattleView covered = viewWithCraftAt({422, 62});
    covered.pickBox = {412, 52, 20, 20};
    Vec2 grab;
    EXPECT_FALSE(Autopilot::grabPoint(covered, grab)) << "a craft wholly under a button is not grabbed";
}

TEST(Autopilot, UsesTheUpperFieldForPickUpsButKeepsOffTheEdges)
{
    Autopilot pilot;
    BattleView view = viewWithCraftAt({240, 300});
    const std::uint32_t gem = 2;
    view.gems = {thingAt({240, 560}, 20, 20, gem)};
    for (int frame = 0; frame < 40; ++frame) follow(view, pilot.steer(view));
    EXPECT_GT(view.craft.y, 500.0f) << "a gem at 560 with nothing in the way is fetched";

    // Left alone in a corner, it comes away from both edges.
    Autopilot alone;
    BattleView corner = viewWithCraftAt({30, 40});
    for (int frame = 0; frame < 60; ++frame) follow(corner, alone.steer(corner));
    EXPECT_GT(corner.craft.x, 70.0f);
    EXPECT_GT(corner.craft.y, 70.0f);
}

// The human pilot: its draws are its own, from its seed, and it reacts late.
TEST(Autopilot, HumanPilotIsRepeatableAndActsOnAnOlderPicture)
{
    auto fly = [](const PilotSkill& skill) {
        Autopilot pilot(Autopilot::Style::Auto, 0, skill);
        BattleView view = viewWithCraftAt({240, 140});
        // A stream of bullets, a new one every eight frames, each aimed down at where the craft is.
        std::vector<std::pair<Vec2, Vec2>> bullets;   // centre, pace
        std::vector<Vec2> path;
        for (int frame = 0; frame < 160; ++frame) {
            if (frame % 8 == 0) {
                const Vec2 from(60.0f + 45.0f * static_cast<float>((frame / 8) % 9), 460.0f);
                bullets.push_back({from, (view.craft - from) * (1.0f / 60.0f)});
            }
            view.enemyBullets.clear();
            for (std::size_t i = 0; i < bullets.size(); ++i) {
                bullets[i].first += bullets[i].second;
                view.enemyBullets.push_back(thingAt(bullets[i].first, 12, 12, idOf(i)));
            }
            follow(view, pilot.steer(view));
            path.push_back(view.craft);
        }
        return path;
    };
    PilotSkill skill = PilotSkill::casual();
    skill.misjudgeChance = 0.5f;
    skill.seed = 11;
    EXPECT_EQ(fly(skill), fly(skill)) << "the same seed flies the same";
    PilotSkill other = skill;
    other.seed = 12;
    EXPECT_NE(fly(skill), fly(other)) << "misread bullets come from the seed";

    // A bullet appears straight above; the sharp pilot moves on the next frame, the human only
    // once its reaction time has passed.
    auto framesToReact = [](const PilotSkill& s) {
        Autopilot pilot(Autopilot::Style::Auto, 0, s);
        BattleView view = viewWithCraftAt({240, 140});
        follow(view, pilot.steer(view));
        const Vec2 still = view.craft;
        const std::uint32_t bullet = 1;
        for (int frame = 0; frame < 60; ++frame) {
            view.enemyBullets = {thingAt({240, 260.0f - 4.0f * frame}, 12, 12, bullet)};
            follow(view, pilot.steer(view));
            if ((view.craft - still).length() > 0.5f) return frame;
        }
        return 60;
    };
    PilotSkill slow = PilotSkill::autopilot();
    slow.reactionFrames = 15;
    EXPECT_LE(framesToReact(PilotSkill::autopilot()), 2);
    EXPECT_GE(framesToReact(slow), 15);
    EXPECT_EQ(PilotSkill::casual().check(), "");
    PilotSkill bad = PilotSkill::casual();
    bad.misjudgeChance = 2;
    EXPECT_NE(bad.check(), "");
}

TEST(Autopilot, IdleNeverTouchesTheBattle)
{
    Autopilot pilot(Autopilot::Style::Idle);
    BattleView view = viewWithCraftAt({240, 400});
    // With a boss and charges, and the craft high up, the automatic style would both tap and drag.
    view.bossBarShown = true;
    view.secKillLeft = 3;
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(pilot.steer(view).empty());
    view.rewardPopupShown = true;
    view.rewardOk = {240, 300};
    EXPECT_TRUE(hasTap(pilot.steer(view), view.rewardOk)) << "the battle must go on after a wave";
}

TEST(Autopilot, NextFrameCarriesTheClockOfSimulatedTime)
{
    Autopilot pilot(Autopilot::Style::Auto, 1000);
    const BattleView none;
    struct Case {
        long frame;
        long seconds, micros;
    } cases[] = {{0, 1000, 0}, {1, 1000, 16666}, {60, 1001, 0}, {90, 1001, 500000}, {216000, 4600, 0}};
    // At 60 frames a second, frame 1 is 16666.67 microseconds, cut to 16666, and frame 90 is 1.5
    // s. Frame 216000 is a full hour, 1000 + 3600 = 4600, with no error built up on the way.
    for (const Case& c : cases) {
        const FrameInput in = pilot.nextFrame(c.frame, none);
        EXPECT_EQ(in.clockSeconds, c.seconds) << "frame " << c.frame;
        EXPECT_EQ(in.clockMicroseconds, c.micros) << "frame " << c.frame;
    }
}
