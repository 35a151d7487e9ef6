// The autopilot on views built by hand: what it does with what it sees.
#include "game/sim/Autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// A battle in play with the craft at `craft` (a 16 × 16 hit box, a 60 × 60 pick-up box).
BattleView viewWithCraftAt(const Vec2& craft)
{
    BattleView view;
    view.battleShown = true;
    view.running = true;
    view.craft = craft;
    view.hitBox = {craft.x - 8, craft.y - 8, 16, 16};
    view.pickBox = {craft.x - 30, craft.y - 30, 60, 60};
    // The buttons lie in opposite bottom corners, so a tap on one cannot be confused with the
    // other. Charges keep their defaults until a test sets them.
    view.secKillButton = {40, 40};
    view.shieldButton = {440, 40};
    return view;
}

// Tests pass the address of a local variable as the id, which stays the same from frame to frame
// while the box moves. The box is stored by its corner: a 12 × 12 thing centred on (240, 260)
// starts at (234, 254).
SeenThing thingAt(const Vec2& centre, float w, float h, const void* id)
{
    SeenThing thing;
    thing.id = id;
    thing.box = {centre.x - w / 2, centre.y - h / 2, w, h};
    return thing;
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
    int bullet = 0;
    // Two frames to read its pace: 6 points a frame, straight down at the craft.
    view.enemyBullets = {thingAt({240, 260}, 12, 12, &bullet)};
    follow(view, pilot.steer(view));
    view.enemyBullets = {thingAt({240, 254}, 12, 12, &bullet)};
    // The craft moves first, then the bullet, then the two are compared. A craft that stayed put
    // would be hit in frame 16: the bullet's lower edge starts at 248 and after 17 moves of 6 is
    // at 146, below the hit box's top at 148.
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
    auto boxedIn = [](BattleView& view, int frame, std::vector<int>& ids) {
        // Nine bullets 24 wide at every 25 points form a wall from x = 128 to 352 with gaps of 1,
        // and the 16-wide craft is under its middle. The wall's lower edge is at 58 and falls 8 a
        // frame towards a hit box whose top is at 38, so it arrives in the third frame.
        view.enemyBullets.clear();
        for (int i = 0; i < 9; ++i)
            view.enemyBullets.push_back(thingAt({140.0f + 25 * i, 70.0f - 8.0f * frame}, 24, 24, &ids[i]));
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
        // Sized once at the start, so the addresses used as ids are the same in both frames.
        std::vector<int> ids(9);
        BattleView view = viewWithCraftAt({240, 30});
        view.shieldLeft = c.charges;
        view.shieldShown = c.shieldOn;
        boxedIn(view, 0, ids);
        // One view gives positions alone; the pace of the bullets shows when the second is
        // compared with it, so the tap is expected there.
        pilot.steer(view);
        boxedIn(view, 1, ids);
        EXPECT_EQ(hasTap(pilot.steer(view), view.shieldButton), c.expectTap);
    }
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
