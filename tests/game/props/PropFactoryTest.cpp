#include "game/props/PropFactory.h"

#include "tests/game/props/CombatFixture.h"

#include "game/support/Random.h"
#include "game/props/PropBase.h"
#include "game/props/PropInvincibility.h"

#include "engine/media/Sprite.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace engine;

class PropFactoryTest : public CombatFixture {
protected:
    PropFactory* addSpawner(const BattleSetup& setup = BattleSetup::forStage(0))
    {
        PropFactory* spawner = PropFactory::create(setup);
        scene->addChild(spawner);
        return spawner;
    }
};

// Every prop starts just above the top edge at a whole-number x that keeps its picture on screen.
TEST_F(PropFactoryTest, PropsStartJustAboveTheScreenWithTheirPictureInside)
{
    for (long seed : {1L, 2L, 3L, 99L, 12345L}) {
        HeadlessEngine::seedRandom(seed);
        // These props have no parent, so the RefPtrs are what hold them during the checks.
        RefPtr<PropBase> props[] = {PropBase::create(), PropInvincibility::create()};
        for (const RefPtr<PropBase>& prop : props) {
            ASSERT_TRUE(prop);
            const Size size = prop->getSprite()->getContentSize();
            const Vec2 p = prop->getcurPoint();
            EXPECT_EQ(p.x, std::floor(p.x));
            EXPECT_GE(p.x - size.width / 2, 0.0f);
            EXPECT_LE(p.x + size.width / 2, 480.0f);
            EXPECT_FLOAT_EQ(p.y, 800.0f + size.height / 2);
        }
    }
}

TEST_F(PropFactoryTest, ThePlacementTakesOneValueOfTheGeneratorModuloTheFreeWidth)
{
    // The same seed is set twice, so the raw value read here is the one create() will draw.
    HeadlessEngine::seedRandom(5);
    const long r = lrand48();
    HeadlessEngine::seedRandom(5);
    RefPtr<PropBase> prop = PropBase::create();
    const float hw = prop->getSprite()->getContentSize().width / 2;
    // Both ends are cut to whole numbers before subtracting, and the upper one is never reached: a
    // half width of 20 gives a span of 460 - 20 = 440 and x from 20 to 459.
    const long span = static_cast<long>(480.0f - hw) - static_cast<long>(hw);
    EXPECT_EQ(prop->getcurPoint().x, static_cast<float>(r % span + static_cast<long>(hw)));
}

TEST_F(PropFactoryTest, TimedPropsComeEveryPropTimeOfTheBattlesStage)
{
    struct Case {
        int stage;
        int propTime;
    };
    for (Case c : {Case{0, 15}, Case{8, 10}}) {
        SCOPED_TRACE(c.stage);
        PropFactory* spawner = addSpawner(BattleSetup::forStage(c.stage));
        EXPECT_EQ(spawner->getSpawnInterval(), c.propTime);
        // A prop falls for 4 s, so each timed prop is alone on screen; count releases instead.
        int released = 0;
        std::size_t before = 0;
        int frame = 0;
        std::vector<int> releaseFrames;
        // Runs one second past the second release: for 15 s that is 1860 frames, with releases due
        // near 900 and 1800 and a third out of reach at 2700.
        for (; frame < 60 * (2 * c.propTime + 1); ++frame) {
            engine->step();
            // A release shows as growth of the list within one step; frame counts from zero, hence
            // the + 1.
            if (spawner->getProps().size() > before) releaseFrames.push_back(frame + 1), ++released;
            before = spawner->getProps().size();
        }
        ASSERT_EQ(released, 2);
        EXPECT_NEAR(releaseFrames[0], 60 * c.propTime, 1);
        EXPECT_NEAR(releaseFrames[1], 60 * 2 * c.propTime, 1);
        // Otherwise this spawner would go on running beside the next case's.
        spawner->removeFromParent();
    }
}

TEST_F(PropFactoryTest, EveryPropFallsForFourSecondsWhereverItStarts)
{
    PropFactory* spawner = addSpawner();
    spawner->addAllProp();
    // No draw of 1-100 exceeds 150, so the release is certain and lands at index 2, behind the two
    // from addAllProp.
    spawner->addPropByChance(150, {240, 60}); // near the bottom: a slow fall
    ASSERT_EQ(spawner->getProps().size(), 3u);
    EXPECT_FALSE(dynamic_cast<PropInvincibility*>(spawner->getProps()[0].get()));
    EXPECT_TRUE(dynamic_cast<PropInvincibility*>(spawner->getProps()[1].get()));
    PropBase* low = spawner->getProps()[2].get();
    EXPECT_EQ(low->getcurPoint(), Vec2(240, 60));

    engine->step(120);
    const float half = low->getSprite()->getContentSize().height / 2;
    // Halfway through the 240 frames the prop is midway between 60 and half its height below the
    // bottom edge; a half height of 20 would give y = 20.
    EXPECT_NEAR(low->getcurPoint().y, (60.0f + -half) / 2, 1.0f);
    engine->step(119);
    EXPECT_EQ(spawner->getProps().size(), 3u);
    engine->step(2); // 4 s of single-precision steps end on step 240 or 241
    EXPECT_TRUE(spawner->getProps().empty());
    EXPECT_EQ(spawner->getChildrenCount(), 0u);
}

TEST_F(PropFactoryTest, AChanceBelowOneDrawsNoRandomNumber)
{
    PropFactory* spawner = addSpawner();
    for (int chance : {0, -5}) {
        HeadlessEngine::seedRandom(3);
        spawner->addPropByChance(chance, {100, 100});
        // One draw taken inside addPropByChance would shift the sequence, and this value would
        // differ from the first after reseeding.
        const long next = lrand48();
        HeadlessEngine::seedRandom(3);
        EXPECT_EQ(next, lrand48()) << chance;
    }
    EXPECT_TRUE(spawner->getProps().empty());
}

// The roll succeeds when the chance reaches the draw of 1-100.
TEST_F(PropFactoryTest, TheChanceIsComparedWithOneDrawOfOneToAHundred)
{
    PropFactory* spawner = addSpawner();
    HeadlessEngine::seedRandom(8);
    const int draw = getRand(1, 100);
    struct Case {
        int chance;
        bool released;
    };
    for (Case c : {Case{draw - 1, false}, Case{draw, true}, Case{150, true}}) {
        HeadlessEngine::seedRandom(8);
        // Props released by earlier cases are still listed, so growth is checked rather than a
        // fixed size.
        const std::size_t before = spawner->getProps().size();
        spawner->addPropByChance(c.chance, {200, 300});
        EXPECT_EQ(spawner->getProps().size() > before, c.released) << c.chance;
    }
}

TEST_F(PropFactoryTest, PickingUpAppliesTheKindAndRemovesTheProp)
{
    PropFactory* spawner = addSpawner();
    spawner->addAllProp();
    // Holding references lets the parent and actions be inspected after the spawner has dropped
    // the props.
    RefPtr<PropBase> levelUp = spawner->getProps()[0];
    RefPtr<PropBase> shield = spawner->getProps()[1];

    spawner->blowupProp(shield.get());
    EXPECT_EQ(craft->shields, std::vector<float>{5.0f});
    EXPECT_TRUE(craft->levelUps.empty());
    spawner->blowupProp(levelUp.get());
    EXPECT_EQ(craft->levelUps, std::vector<int>{1});

    EXPECT_TRUE(spawner->getProps().empty());
    EXPECT_EQ(levelUp->getParent(), nullptr);
    EXPECT_EQ(levelUp->getNumberOfRunningActions(), 0u); // its fall is over too
    // 300 frames outlast the 4 s fall yet end before the first timed prop at 15 s, so a second
    // level-up could only come from the prop already taken.
    engine->step(300);
    EXPECT_EQ(craft->levelUps.size(), 1u);
}

TEST_F(PropFactoryTest, RemovingSomethingNotInTheListOnlyTakesItOffTheScreen)
{
    PropFactory* spawner = addSpawner();
    spawner->addAllProp();
    Node* stranger = Node::create();
    spawner->addChild(stranger);
    spawner->removeProp(stranger);
    spawner->removeProp(nullptr);
    EXPECT_EQ(stranger->getParent(), nullptr);
    EXPECT_EQ(spawner->getProps().size(), 2u);
}

} // namespace
