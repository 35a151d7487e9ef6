/*
 * Checks the secondary weapon of fighter types 0 to 4: where a volley's missiles start, how they
 * fly and end, and how the fire stage changes speed and interval. The first three tests stop the
 * weapon's own timer and fire one volley by hand through fireStage, so the missiles they follow
 * are known. The last test leaves the timer running and measures the steps between volleys. A type
 * has to be picked with useFighter before launch, and the weapon is then reached through the
 * launched fighter.
 */
#include "CraftFixture.h"
#include "CraftTestUtil.h"

#include "game/craft/secondary/SecondaryKinds.h"

#include "engine/media/Animation.h"

#include <algorithm>

namespace {

using namespace engine;

using SecondaryTest = CraftFixture;

// Expected start of one missile: its sideways offset from the craft's x, and its rotation in
// degrees, where a negative value leans left.
struct Missile {
    float dx, rotation;
};

// Fires the volley of `stage` (1-4) by hand and answers the missiles it added.
std::vector<RefPtr<Sprite>> fireStage(Secondary& weapon, int stage)
{
    // New missiles join the end of the list, so the size before firing marks where this volley
    // begins and older missiles are left out of the answer.
    const std::size_t before = weapon.getBulletList().size();
    // The numbers in the method names are not missile counts: for type 0, ShootBulletThree adds
    // four missiles and ShootBulletSeven adds six.
    switch (stage) {
    case 1:
        weapon.ShootBulletOne(0);
        break;
    case 2:
        weapon.ShootBulletThree(0);
        break;
    case 3:
        weapon.ShootBulletFive(0);
        break;
    default:
        weapon.ShootBulletSeven(0);
        break;
    }
    const auto& list = weapon.getBulletList();
    return {list.begin() + static_cast<std::ptrdiff_t>(before), list.end()};
}

TEST_F(SecondaryTest, EachKindFiresItsMissilesAtEveryStage)
{
    const char* const first = "bullet/role_1_sec_lv_0.png";
    const char* const second = "bullet/role_2_sec_lv_0.png";
    const char* const fifth = "bullet/role_5_sec_lv_0.png";
    const char* const fourth = "bullet/role_4_lv_0.png";
    struct Case {
        int type, stage;
        const char* image;
        // Start height above the craft's position, as a fraction of the fighter's height: with 0.5
        // the missile starts at the craft's top edge if the position is its centre.
        float nose;
        std::vector<Missile> missiles;
    };
    // Missiles are compared index by index, so order counts. fan2 and fan3 hold the same four
    // missiles and differ only in which of the right-hand ones is fired first.
    const std::vector<Missile> fan1 = {{-60, -10}, {60, 10}};
    const std::vector<Missile> fan2 = {{-70, -10}, {-60, -10}, {70, 10}, {60, 10}};
    const std::vector<Missile> fan3 = {{-70, -10}, {-60, -10}, {60, 10}, {70, 10}};
    const std::vector<Missile> fan4 = {{-80, -10}, {-70, -10}, {-60, -10}, {80, 10}, {70, 10}, {60, 10}};
    // Both missiles of this kind start on the craft's centre line and part only later, in the
    // swerve.
    const std::vector<Missile> pair = {{0, 0}, {0, 0}};
    const Case cases[] = {
        {0, 1, first, 0.125f, {{-40, 0}, {40, 0}}},
        {0, 2, first, 0.125f, {{-50, -5}, {-40, -5}, {50, 5}, {40, 5}}},
        {0, 3, first, 0.125f, {{-70, -5}, {-60, -5}, {40, 5}, {50, 5}}},
        {0, 4, first, 0.125f, {{-80, -5}, {-70, -5}, {-60, -5}, {80, 5}, {70, 5}, {60, 5}}},
        {1, 1, second, 0.125f, fan1},
        {1, 2, second, 0.125f, fan2},
        {1, 3, second, 0.125f, fan3},
        {1, 4, second, 0.125f, fan4},
        {4, 1, fifth, 0.125f, fan1},
        {4, 2, fifth, 0.125f, fan2},
        {4, 3, fifth, 0.125f, fan3},
        {4, 4, fifth, 0.125f, fan4},
        {2, 1, "bullet/role_3_lv_0.png", 0.5f, {{-45, -5}, {45, 5}}},
        {2, 2, "bullet/role_3_lv_1.png", 0.5f, {{-60, -5}, {60, 5}}},
        {2, 3, "bullet/role_3_lv_2.png", 0.5f, {{-60, -5}, {60, 5}}},
        {2, 4, "bullet/role_3_lv_3.png", 0.5f, {{-100, -10}, {-60, -5}, {100, 10}, {60, 5}}},
        {3, 1, fourth, 0.125f, pair},
        {3, 2, fourth, 0.125f, pair},
        {3, 3, fourth, 0.125f, pair},
        {3, 4, fourth, 0.125f, pair},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " stage " << c.stage);
        useFighter(c.type);
        Fighter* fighter = launch();
        Secondary* weapon = fighter->getSecondary();
        weapon->StopBulletShoot();
        // The craft must be in place before firing, because the missiles take their start from
        // where it stands then.
        fighter->getCraftLayout()->setPosition(200, 250);
        const float y0 = 250 + fighter->getFighterSize().height * c.nose;

        const auto missiles = fireStage(*weapon, c.stage);
        ASSERT_EQ(missiles.size(), c.missiles.size());
        for (std::size_t i = 0; i < missiles.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "missile " << i);
            EXPECT_TRUE(shows(missiles[i].get(), c.image));
            EXPECT_EQ(missiles[i]->getParent(), weapon);
            EXPECT_FLOAT_EQ(missiles[i]->getPositionX(), 200 + c.missiles[i].dx);
            EXPECT_FLOAT_EQ(missiles[i]->getPositionY(), y0);
            EXPECT_FLOAT_EQ(missiles[i]->getRotation(), c.missiles[i].rotation);
            EXPECT_FLOAT_EQ(missiles[i]->getRotationSkewY(), c.missiles[i].rotation) << "not mirrored";
        }
        // Takes this case's craft out of the scene before the next case launches its own.
        fighter->removeFromParent();
    }
}

TEST_F(SecondaryTest, MissilesFlyUpSlantOrSwerveAndEndWhereTheirPathEnds)
{
    struct Case {
        const char* name;
        int type, stage;
        std::size_t missile;
        Vec2 travel;   // from its start to where it is removed
        float seconds; // the whole flight at the built speed of 500
    };
    // A slanting missile crosses 480 sideways while climbing 9 or 11 times that. For slant 11 the
    // climb is 5280, and at 500 a second it takes 10.56 s; the time comes from the climb alone,
    // not from the longer diagonal. A swerving missile first moves 50 sideways and 100 up, in 1 s
    // at stage 1 and 0.6 s at stage 4, then climbs 800 more at 600 a second.
    const Case cases[] = {
        {"upright", 0, 1, 1, {0, 800}, 800.0f / 500},
        {"slant 11, leaning left", 0, 2, 0, {-480, 11 * 480}, 11 * 480.0f / 500},
        {"slant 9, leaning right", 1, 1, 1, {480, 9 * 480}, 9 * 480.0f / 500},
        {"slant 9 of the widest fan", 2, 4, 0, {-480, 9 * 480}, 9 * 480.0f / 500},
        {"swerve, first to the left", 3, 1, 0, {-50, 900}, 1.0f + 800.0f / 600},
        {"swerve, second to the right", 3, 4, 1, {50, 900}, 0.6f + 800.0f / 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFighter(c.type);
        Fighter* fighter = launch();
        Secondary* weapon = fighter->getSecondary();
        weapon->StopBulletShoot();
        const auto missiles = fireStage(*weapon, c.stage);
        ASSERT_LT(c.missile, missiles.size());
        // This reference keeps the missile readable after the weapon has let go of it, which the
        // position checks below depend on.
        RefPtr<Sprite> missile = missiles[c.missile];
        const Vec2 start = missile->getPosition();
        int steps = 0;
        // The limit of 1200 steps is 20 s, well over the longest flight of 10.56 s. A missile that
        // never ends stops the wait there and fails the next check instead of hanging the test.
        engine->stepUntil([&] { return missile->getParent() == nullptr; }, 60 * 20, &steps);
        EXPECT_EQ(missile->getParent(), nullptr);
        EXPECT_NEAR(missile->getPositionX() - start.x, c.travel.x, 0.05f);
        EXPECT_NEAR(missile->getPositionY() - start.y, c.travel.y, 0.05f);
        EXPECT_NEAR(steps * kFrame, c.seconds, 2 * kFrame);
        fighter->removeFromParent();
    }
}

TEST_F(SecondaryTest, SwervingMissilesPartThenClimbSideBySide)
{
    useFighter(3);
    Fighter* fighter = launch();
    Secondary* weapon = fighter->getSecondary();
    weapon->StopBulletShoot();
    const auto missiles = fireStage(*weapon, 2); // 0.8 s swerve
    ASSERT_EQ(missiles.size(), 2u);
    EXPECT_EQ(missiles[0]->getPosition(), missiles[1]->getPosition());
    const Vec2 start = missiles[0]->getPosition();
    auto apart = [&] { return missiles[1]->getPositionX() - missiles[0]->getPositionX(); };
    int steps = 0;
    // Each missile moves 50 outwards, so a gap of 100 means that both have finished the swerve. At
    // 0.8 s that is about 48 steps.
    ASSERT_TRUE(engine->stepUntil([&] { return apart() >= 100.0f; }, 120, &steps));
    EXPECT_SECONDS(steps, 0.8f);
    EXPECT_FLOAT_EQ(apart(), 100.0f);
    // The climb at 600 a second may already have begun in the step the swerve ended.
    EXPECT_NEAR(missiles[0]->getPositionY(), start.y + 100, 600 * kFrame);
    // Half a second of climbing, about 300 units, must leave the gap and the equal heights as they
    // were.
    engine->step(30);
    EXPECT_FLOAT_EQ(apart(), 100.0f);
    EXPECT_FLOAT_EQ(missiles[0]->getPositionY(), missiles[1]->getPositionY());
    EXPECT_GT(missiles[0]->getPositionY(), start.y + 100);
}

TEST_F(SecondaryTest, StagesScaleSpeedAndIntervalAndTheMaximumFallsBackToTheBuiltInterval)
{
    struct Case {
        int levelUp, stage;
        float interval, speed;
        long missiles;
    };
    // Each row goes up one stage from the row before, so their order matters. Speed grows by 1.25
    // up to stage 3 (500, 625, 781.25) and then stays. The interval shrinks by 0.8 a stage (0.5,
    // 0.4, 0.32), and at stage 4 by 0.8 three times over: 0.32 * 0.512 = 0.16384.
    const Case cases[] = {
        {1, 2, 0.4f, 625, 4},
        {1, 3, 0.32f, 781.25f, 4},
        {1, 4, 0.16384f, 781.25f, 6},
    };
    useFighter(1);
    Fighter* fighter = launch();
    Secondary* weapon = fighter->getSecondary();
    // Missiles of the volley just fired have not moved yet.
    const float y0 = fighter->getCraftLayout()->getPositionY() + fighter->getFighterSize().height * 0.125f;
    auto fresh = [&] {
        const auto& list = weapon->getBulletList();
        return std::count_if(list.begin(), list.end(),
                             [&](const RefPtr<Sprite>& m) { return m->getPositionY() == y0; });
    };
    EXPECT_SECONDS(stepsToNextVolley(*engine, *weapon), 0.5f);
    EXPECT_EQ(fresh(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        // Called right after a volley. The next one is due a whole new interval later, about 24
        // steps for 0.4 s, so the steps can be compared with the interval directly.
        weapon->BulletLevelUp(c.levelUp);
        EXPECT_EQ(weapon->getFireStage(), c.stage);
        EXPECT_FLOAT_EQ(weapon->getCurrentSpeed(), c.speed);
        EXPECT_SECONDS(stepsToNextVolley(*engine, *weapon), c.interval);
        EXPECT_EQ(fresh(), c.missiles);
    }
    // Ten seconds outlast stage 4. The weapon drops to stage 3 and keeps that stage's speed, but
    // its interval returns to 0.5 s, not to the 0.32 s it had on the way up.
    engine->stepSeconds(10.0f);
    EXPECT_EQ(weapon->getFireStage(), 3);
    EXPECT_FLOAT_EQ(weapon->getCurrentSpeed(), 781.25f);
    EXPECT_FLOAT_EQ(weapon->getBaseSpeed(), 500.0f);
    // The ten seconds may end between two volleys, so this call only lines up with one; the next
    // call then measures a whole interval.
    stepsToNextVolley(*engine, *weapon);
    EXPECT_SECONDS(stepsToNextVolley(*engine, *weapon), 0.5f);
    EXPECT_EQ(fresh(), 4);
    EXPECT_EQ(weapon->attachAnimate()->getFrames().size(), 3u);
    EXPECT_EQ(warnings(), 0u);
}

} // namespace
