/*
 * Launches fighters of several types on the headless engine, steps it frame by frame and checks
 * how their guns fire, level up, lose bullets and stop. Timing is measured by counting the steps
 * until the next volley, then comparing that count with an interval in seconds. The gun's bullet
 * list is the shared state behind most checks: a volley adds to it, while the end of a flight or a
 * hit takes from it. Tests that loop over fighter types remove each fighter before launching the
 * next, so only one gun is on stage at a time.
 */
#include "CraftFixture.h"
#include "CraftTestUtil.h"

#include "game/craft/bullet/BulletKinds.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/media/Animation.h"
#include "engine/particle/ParticleSystemQuad.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace engine;

using BulletTest = CraftFixture;

// File names count fighters from 1 but stages from 0, so `gunImage(0, 2)` gives
// "bullet/role_1_lv_2.png", the picture of fire stage 3.
std::string gunImage(int type, int stageIndex)
{
    char file[48];
    std::snprintf(file, sizeof file, "bullet/role_%d_lv_%d.png", type + 1, stageIndex);
    return file;
}

// Counts direct children only, so a burst nested deeper would not be seen.
std::size_t burstsOn(Node* node)
{
    const auto& children = node->getChildren();
    return std::count_if(children.begin(), children.end(),
                         [](Node* child) { return dynamic_cast<ParticleSystemQuad*>(child) != nullptr; });
}

TEST_F(BulletTest, StagesSetVolleyIntervalSpeedAndPicture)
{
    struct Case {
        int type;
        std::vector<int> levelUps;
        int stage;
        float interval, speed;
    };
    // Up to stage 3 each stage multiplies the interval by 0.8 and the speed by 1.25: 0.5, 0.4,
    // 0.32 and 500, 625, 781.25. Stage 4 keeps the speed and multiplies the interval by 0.8 three
    // times more, 0.32 * 0.512 = 0.16384. Level-ups beyond stage 4 have no further effect, and a
    // level-up of 0 changes nothing.
    const Case cases[] = {
        {0, {}, 1, 0.5f, 500},          {0, {1}, 2, 0.4f, 625},
        {0, {1, 1}, 3, 0.32f, 781.25f}, {0, {1, 1, 1}, 4, 0.16384f, 781.25f},
        {0, {3}, 4, 0.16384f, 781.25f}, {0, {1, 1, 1, 1}, 4, 0.16384f, 781.25f},
        {0, {0}, 1, 0.5f, 500},         {3, {}, 1, 0.6f, 600},
        {3, {1}, 2, 0.48f, 750},        {3, {2}, 3, 0.384f, 937.5f},
        {3, {5}, 4, 0.196608f, 937.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << ", " << c.levelUps.size() << " level-ups, stage " << c.stage);
        useFighter(c.type);
        Fighter* fighter = launch();
        Bullet* gun = fighter->getBullet();
        for (int n : c.levelUps)
            gun->BulletLevelUp(n);
        EXPECT_EQ(gun->getFireStage(), c.stage);
        EXPECT_FLOAT_EQ(gun->getCurrentSpeed(), c.speed);

        // Each level-up restarts the timer: the first volley is one interval away.
        const int first = stepsToNextVolley(*engine, *gun);
        EXPECT_SECONDS(first, c.interval);
        // The second wait shows that the interval repeats, and is not just the delay after a
        // level-up.
        const int second = stepsToNextVolley(*engine, *gun);
        EXPECT_SECONDS(second, c.interval);
        ASSERT_FALSE(gun->getBulletList().empty());
        EXPECT_TRUE(shows(gun->getBulletList().back().get(), gunImage(c.type, c.stage - 1)));
        fighter->removeFromParent();
    }
}

TEST_F(BulletTest, TheFirstBulletLeavesTheNoseOneIntervalAfterGoingOnStage)
{
    struct Case {
        int type;
        float nose, interval;
    };
    // `nose` is the fraction of the fighter's height, measured up from the craft's position, at
    // which the bullet appears.
    const Case cases[] = {
        {0, 0.125f, 0.5f}, {1, 0.125f, 0.5f}, {2, 0.5f, 0.5f}, {3, 0.25f, 0.6f}, {4, 0.125f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        useFighter(c.type);
        // The reference keeps the fighter alive through the steps before the scene holds it.
        RefPtr<Fighter> fighter = FFactory::createCurFighter(data);
        fighter->getCraftLayout()->setPosition(200, 300);
        // Forty steps outlast the longest interval in the table, 0.6 s or 36 steps, so a timer
        // running off stage would have fired by now.
        engine->step(40); // not on stage: nothing fires
        Bullet* gun = fighter->getBullet();
        EXPECT_TRUE(gun->getBulletList().empty());

        scene->addChild(fighter.get());
        // Cleared so that a shot sound found below can only come from after the fighter went on
        // stage.
        engine->audio().clear();
        const int steps = stepsToNextVolley(*engine, *gun);
        EXPECT_SECONDS(steps, c.interval);
        ASSERT_EQ(gun->getBulletList().size(), 1u);
        Sprite* bullet = gun->getBulletList().front().get();
        EXPECT_TRUE(shows(bullet, gunImage(c.type, 0)));
        EXPECT_EQ(bullet->getParent(), gun);
        EXPECT_EQ(bullet->getLocalZOrder(), 0);
        EXPECT_FLOAT_EQ(bullet->getRotationSkewY(), 180.0f);
        EXPECT_FLOAT_EQ(bullet->getPositionX(), 200.0f);
        EXPECT_FLOAT_EQ(bullet->getPositionY(), 300.0f + fighter->getFighterSize().height * c.nose);
        const auto effects = engine->audio().playedEffects();
        EXPECT_NE(std::find(effects.begin(), effects.end(), "music/planeshoot0.mp3"), effects.end());
        fighter->removeFromParent();
    }
}

TEST_F(BulletTest, WithEffectsOffTheGunFiresSilently)
{
    // The guns read the sound setting from the shared store, so changing the fixture's own `data`
    // would not silence them.
    GameConfigData::sharedGameConfigData()->setEffectEnable(false);
    useFighter(0);
    Fighter* fighter = launch();
    engine->audio().clear();
    // Proves that a volley was fired; without it, a gun that never shot would pass as silent.
    EXPECT_GT(stepsToNextVolley(*engine, *fighter->getBullet()), 0);
    const auto effects = engine->audio().playedEffects();
    EXPECT_EQ(std::find(effects.begin(), effects.end(), "music/planeshoot0.mp3"), effects.end());
}

TEST_F(BulletTest, StraightBulletsEndAtTheTopEdgeAndRisingOnesAboveIt)
{
    struct Case {
        int type;
        float riseEnd; // above the nose when the flight ends
        float seconds;
    };
    useFighter(0);
    // With these figures the nose of type 0 is at about 123.5, so its bullet flies some 676.5 up
    // to the edge at 800. Type 3 starts at about 132.7, rises 100 slowly and then 800 at speed
    // 600, ending near 1032.7, well above the screen.
    const float noseY = 800.0f / 7 + 110 * 0.67f * 0.125f;
    const float noseY4 = 800.0f / 7 + 110 * 0.67f * 0.25f;
    const Case cases[] = {
        {0, 800.0f - noseY, (800.0f - noseY) / 500},
        {3, 900.0f, 1.0f + 800.0f / 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        useFighter(c.type);
        Fighter* fighter = launch();
        Bullet* gun = fighter->getBullet();
        ASSERT_GT(stepsToNextVolley(*engine, *gun), 0);
        // Holding a reference lets the bullet's last position be read after the gun has dropped
        // it.
        RefPtr<Sprite> bullet = gun->getBulletList().back().get();
        const Vec2 start = bullet->getPosition();
        if (c.type == 3) {
            EXPECT_FLOAT_EQ(start.y, noseY4);
            // The slow rise takes a second; the climb may begin in the step it ends.
            engine->step(30);
            EXPECT_NEAR(bullet->getPositionY(), start.y + 50, 2.0f);
            engine->step(30);
            // The tolerance is one frame of the fast climb, since that may already have begun in
            // this step.
            EXPECT_NEAR(bullet->getPositionY(), start.y + 100, 600 * kFrame);
        }
        int steps = 0;
        auto inList = [&] {
            const auto& list = gun->getBulletList();
            return std::any_of(list.begin(), list.end(),
                               [&](const RefPtr<Sprite>& s) { return s == bullet.get(); });
        };
        // The wait is capped at 600 steps, so the list is checked again afterwards to tell a
        // finished flight from a timeout.
        engine->stepUntil([&] { return !inList(); }, 600, &steps);
        EXPECT_FALSE(inList());
        EXPECT_EQ(bullet->getParent(), nullptr);
        EXPECT_FLOAT_EQ(bullet->getPositionX(), start.x);
        EXPECT_NEAR(bullet->getPositionY(), start.y + c.riseEnd, 0.01f);
        fighter->removeFromParent();
    }
}

TEST_F(BulletTest, AHitBulletBurstsOnceAndIsNeverRemovedAgain)
{
    useFighter(1);
    Fighter* fighter = launch();
    Bullet* gun = fighter->getBullet();
    gun->BulletLevelUp(3); // fast volleys, so several are in flight
    engine->step(40);
    // At least three are needed so that the bullet hit, the second, has a neighbour on either
    // side.
    ASSERT_GE(gun->getBulletList().size(), 3u);
    std::vector<Sprite*> before;
    for (const auto& b : gun->getBulletList())
        before.push_back(b.get());

    // Taken as a reference because the bullet is still inspected after the gun has let it go.
    RefPtr<Sprite> hit = before[1];
    const Vec2 at = hit->getPosition();
    gun->bulletDie(hit.get());
    EXPECT_EQ(hit->getParent(), nullptr);
    EXPECT_EQ(hit->getNumberOfRunningActions(), 0u) << "its flight stops";
    std::vector<Sprite*> after;
    for (const auto& b : gun->getBulletList())
        after.push_back(b.get());
    // Dropping the hit bullet from the earlier snapshot gives the expected list, so the comparison
    // covers both membership and order.
    before.erase(before.begin() + 1);
    EXPECT_EQ(after, before) << "the others keep their order";
    ASSERT_EQ(burstsOn(gun), 1u);
    for (Node* child : gun->getChildren()) {
        if (!dynamic_cast<ParticleSystemQuad*>(child)) continue;
        EXPECT_EQ(child->getPosition(), at);
        EXPECT_EQ(child->getLocalZOrder(), 99);
    }

    // Well past the end of its flight: it never comes back, and the burst has cleared itself.
    const std::size_t live = gun->getBulletList().size();
    // Stopped first, otherwise new volleys would keep filling the list and it could not run empty.
    gun->StopBulletShoot();
    engine->stepSeconds(2.0f);
    EXPECT_EQ(hit->getPosition(), at);
    EXPECT_EQ(burstsOn(gun), 0u);
    EXPECT_LE(gun->getBulletList().size(), live);
    EXPECT_TRUE(gun->getBulletList().empty());
}

TEST_F(BulletTest, RemovingSomethingNotInTheListOnlyTakesItOffTheScreen)
{
    useFighter(0);
    Fighter* fighter = launch();
    Bullet* gun = fighter->getBullet();
    ASSERT_GT(stepsToNextVolley(*engine, *gun), 0);
    const std::size_t live = gun->getBulletList().size();
    // The stray is a child of the gun but was never entered in its list, so removal must detach it
    // and leave the count alone.
    Sprite* stray = Sprite::create("bullet/role_1_lv_0.png");
    gun->addChild(stray);
    gun->removeBullet(stray);
    EXPECT_EQ(stray->getParent(), nullptr);
    EXPECT_EQ(gun->getBulletList().size(), live);
    // Both calls accept null and leave the list as it is.
    gun->removeBullet(nullptr);
    gun->bulletDie(nullptr);
    EXPECT_EQ(gun->getBulletList().size(), live);
}

TEST_F(BulletTest, TheMaximumLastsTenSecondsFromTheLastLevelUp)
{
    useFighter(0);
    Fighter* fighter = launch();
    Bullet* gun = fighter->getBullet();
    gun->BulletLevelUp(3);
    engine->stepSeconds(5.0f);
    gun->BulletLevelUp(1); // a new ten-second period
    // By now 14.9 s have passed since the first level-up but only 9.9 s since the second, so still
    // being at stage 4 shows that the period was restarted.
    engine->stepSeconds(9.9f);
    EXPECT_EQ(gun->getFireStage(), 4);
    engine->stepSeconds(0.2f);
    EXPECT_EQ(gun->getFireStage(), 3);
    EXPECT_FLOAT_EQ(gun->getCurrentSpeed(), 781.25f);
    // Stage-3 pictures at the built interval, not the stage-3 one.
    stepsToNextVolley(*engine, *gun);
    // Only this second wait is measured, because the first begins partway through an interval. The
    // gun now fires every 0.5 s, not every 0.32 s as at stage 3.
    const int steps = stepsToNextVolley(*engine, *gun);
    EXPECT_SECONDS(steps, 0.5f);
    EXPECT_TRUE(shows(gun->getBulletList().back().get(), gunImage(0, 2)));
    engine->stepSeconds(12.0f);
    EXPECT_EQ(gun->getFireStage(), 3) << "the fall back happens once";
}

TEST_F(BulletTest, StoppedGunsFireNoMore)
{
    useFighter(4);
    Fighter* fighter = launch();
    BulletFifth* gun = dynamic_cast<BulletFifth*>(fighter->getBullet());
    ASSERT_NE(gun, nullptr);
    gun->StopBulletShoot();
    // A result of -1 means that no volley came within the 120 steps, which is several intervals
    // long.
    EXPECT_EQ(stepsToNextVolley(*engine, *gun, 120), -1);

    RefPtr<Animation> hit = gun->attachAnimate();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(hit->getDelayPerUnit(), 0.05f);
    // Asking for no frames must give an animation with an empty frame list, not null, and must log
    // no warning or error.
    RefPtr<Animation> empty = gun->createAnimate(0, 0);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->getFrames().empty());
    EXPECT_EQ(warnings(), 0u);
}

} // namespace
