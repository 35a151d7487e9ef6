#include "game/props/DropStone.h"

#include "tests/game/props/CombatFixture.h"

#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace {

using namespace engine;

class DropStoneTest : public CombatFixture {
protected:
    DropStone* dropAt(const Vec2& p)
    {
        DropStone* gem = DropStone::create();
        gem->setPosition(p);
        scene->addChild(gem);
        return gem;
    }

    std::size_t chimes() const
    {
        // Counts by file name, so other effects do not matter; the record runs on until the test
        // clears it.
        auto effects = engine->audio().playedEffects();
        return static_cast<std::size_t>(std::count(effects.begin(), effects.end(), "music/shuijing.mp3"));
    }
};

TEST_F(DropStoneTest, AGemOnTopOfTheCraftIsCaughtAtOnceAndReachesItAFifthOfASecondLater)
{
    craft->moveTo({240, 200});
    RefPtr<DropStone> gem = dropAt({245, 210});
    engine->step();
    EXPECT_TRUE(gem->isCaught());
    int frames = 0;
    // The flight is 0.2 × 60 = 12 frames; 60 is just the limit for giving up.
    ASSERT_TRUE(engine->stepUntil([&] { return !craft->scores.empty(); }, 60, &frames));
    EXPECT_EQ(frames, 12); // the flight starts in the next step and lasts 0.2 s
    EXPECT_EQ(gem->getPosition(), craft->position());
    EXPECT_EQ(craft->scores, std::vector<int>{DropStone::kPoints});
    EXPECT_EQ(gem->getParent(), nullptr);
    EXPECT_EQ(chimes(), 1u);
}

// Out of reach, a gem hops for 0.5 s and falls for 2 s; it still scores and chimes at the end
// (unless effects are off) and only once.
TEST_F(DropStoneTest, AGemOutOfReachFinishesAfterItsFallAndStillScores)
{
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        GameConfigData::sharedGameConfigData()->setEffectEnable(effects);
        craft->scores.clear();
        // Without clearing both records, the second pass would also count the first pass's score
        // and chime.
        engine->audio().clear();
        RefPtr<DropStone> gem = dropAt({240, 700});
        // Hop and fall take 2.5 s, or 150 frames, so 149 stops just short of the end and two more
        // pass it.
        engine->step(149);
        EXPECT_TRUE(craft->scores.empty());
        EXPECT_NE(gem->getParent(), nullptr);
        // The bound works out at -40: the gem is already below the bottom edge, yet still
        // unscored.
        EXPECT_LT(gem->getPositionY(), 700.0f + 40.0f - 800.0f + 20.0f);
        engine->step(2);
        EXPECT_EQ(gem->getParent(), nullptr);
        EXPECT_EQ(craft->scores, std::vector<int>{DropStone::kPoints});
        EXPECT_EQ(chimes(), effects ? 1u : 0u);
    }
}

TEST_F(DropStoneTest, TheReachIsThePickUpBoxHeightPlusThirty)
{
    craft->moveTo({240, 300});
    // 100 + 30 = 130, so the first gem at 122 to the right is in reach even after a little drift,
    // and the second at 160 to the left and 400 up is not.
    const float reach = StandInCraft::kPickUpSize + 30.0f;
    RefPtr<DropStone> inside =
        dropAt({240 + reach - 8, 300}); // the hop moves it at most 20 sideways per 0.5 s
    RefPtr<DropStone> outside = dropAt({240 - reach - 30, 300 + 400});
    engine->step(2);
    EXPECT_TRUE(inside->isCaught());
    EXPECT_FALSE(outside->isCaught());
}

TEST_F(DropStoneTest, AGemFreezesWhileItsBattleIsPaused)
{
    Layer* battle = Layer::create();
    scene->addChild(battle);
    DropStone* gem = DropStone::create();
    gem->setPosition({240, 600});
    battle->addChild(gem);
    RefPtr<DropStone> keep(gem);
    engine->step(10);
    // Only the layer is stopped while the scene runs on. The craft then sits right on the gem for
    // 5 s, longer than a gem's whole life, so nothing but the pause can prevent the catch.
    battle->onExit();
    const Vec2 frozen = gem->getPosition();
    craft->moveTo(frozen);
    engine->step(300);
    EXPECT_EQ(gem->getPosition(), frozen);
    EXPECT_FALSE(gem->isCaught());
    battle->onEnter();
    // Room for the catch and the 12-frame flight.
    engine->step(20);
    EXPECT_EQ(craft->scores.size(), 1u);
}

} // namespace
