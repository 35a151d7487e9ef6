// The two skill buttons: what they spend, save and launch.
#include "tests/game/battle/BattleFixture.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Counts instead of just searching, so that a sound played a second time is noticed.
int effectCount(const engine::RecordingAudioBackend& audio, const std::string& file)
{
    const std::vector<std::string> effects = audio.playedEffects();
    return static_cast<int>(std::count(effects.begin(), effects.end(), file));
}

std::string label(engine::HeadlessEngine& engine, const char* name)
{
    auto* text = dynamic_cast<engine::ui::TextBMFont*>(engine.findNode(name));
    // A missing or differently typed label gives a readable text in the failure message instead of
    // a null access.
    return text ? text->getString() : "<missing>";
}

} // namespace

using Skills = BattleFixture;

TEST_F(Skills, TheInstantKillSpendsOneChargeSavesItAndSendsFiveCopiesUpTheScreen)
{
    // The charge is added before the battle starts, so the button's label can show it from the
    // beginning.
    data->addSecKill(1);
    NewGame* game = start();
    engine->step(1);
    EXPECT_EQ(label(*engine, "zt_jiN_0"), "1");
    ASSERT_TRUE(engine->tapNode("an_jiN_0"));
    engine->step(1);

    ASSERT_EQ(game->getCloneCount(), 5u);
    // Five columns of 96 across a width of 480, with a copy in the middle of each: 48 + 96 * i.
    const float xs[] = {48, 144, 240, 336, 432};
    for (std::size_t i = 0; i < 5; ++i) {
        Fighter* clone = game->getClones()[i].get();
        EXPECT_NE(clone, game->getFighter());
        EXPECT_FLOAT_EQ(clone->getCraftLayout()->getPositionX(), xs[i]);
        EXPECT_EQ(clone->getBullet()->getFireStage(), 4) << "raised by three stages to the maximum";
        EXPECT_EQ(clone->getLocalZOrder(), 99);
    }
    // Creating five more fighters must not change the shared pointer, which still has to name the
    // player's own craft.
    EXPECT_EQ(Fighter::sharedFighter, game->getFighter());
    EXPECT_EQ(label(*engine, "zt_jiN_0"), "0");
    EXPECT_EQ(saved()->getSecKill(), 0);
    EXPECT_EQ(effectCount(engine->audio(), "music/flyaway.mp3"), 1);

    // With nothing left a tap does nothing.
    ASSERT_TRUE(engine->tapNode("an_jiN_0"));
    engine->step(1);
    EXPECT_EQ(game->getCloneCount(), 5u);
    EXPECT_EQ(data->getSecKill(), 0);
    EXPECT_EQ(effectCount(engine->audio(), "music/flyaway.mp3"), 1);

    // They fly the height of the screen in 3 s and are gone.
    const float startY = game->getClones()[0]->getCraftLayout()->getPositionY();
    engine->stepSeconds(1.5f);
    ASSERT_EQ(game->getCloneCount(), 5u);
    // Half of the 3 s has passed, so the copy has risen half of the 800 high screen. The tolerance
    // of 8 allows for a few frames more or less.
    EXPECT_NEAR(game->getClones()[0]->getCraftLayout()->getPositionY() - startY, 400, 8);
    // 3.1 s in all, just past the end of the flight.
    engine->stepSeconds(1.6f);
    EXPECT_EQ(game->getCloneCount(), 0u);
    // An empty clone list is not enough: the copies must also have left the node tree, where they
    // would still be drawn.
    for (engine::Node* child : game->getChildren()) {
        auto* fighter = dynamic_cast<Fighter*>(child);
        if (fighter) {
            EXPECT_EQ(fighter, game->getFighter());
        }
    }
}

TEST_F(Skills, TheShieldSpendsOneChargeAndGivesEightSecondsAtLeast)
{
    data->addInvincibility(2);
    NewGame* game = start();
    Fighter* fighter = game->getFighter();
    fighter->setInvincibilityTime(5.0f);   // 5 s left: the shield still makes 8 s of it
    engine->step(1);
    ASSERT_TRUE(engine->tapNode("an_jiN_1"));
    // 8 s are 480 frames at 60 a second, and 479 is read right after the tap. The 300 frames that
    // were left are raised to this, not added to it, which would give about 780.
    EXPECT_EQ(fighter->getInvincibilityFrames(), 479);
    EXPECT_EQ(saved()->getInvincibility(), 1);
    EXPECT_EQ(effectCount(engine->audio(), "music/sheildlose.mp3"), 1);
    // The label follows the charge on the next step, not within the tap.
    engine->step(1);
    EXPECT_EQ(label(*engine, "zt_jiN_1"), "1");
}

TEST_F(Skills, WithoutChargesOrWhilePausedTheButtonsDoNothing)
{
    NewGame* game = start();
    Fighter* fighter = game->getFighter();
    engine->step(1);
    // Calls the handler directly, so its own checks are tested and not whether the button can be
    // reached, which matters below while the pause overlay is up.
    game->pressSkill(SKILL_SecKill);
    game->pressSkill(SKILL_Invincibility);
    EXPECT_EQ(game->getCloneCount(), 0u);
    EXPECT_EQ(fighter->getInvincibilityFrames(), 0);
    EXPECT_TRUE(engine->audio().playedEffects().empty());

    // With charges in hand, the pause is the one remaining reason for the presses to do nothing,
    // and neither charge may be spent.
    data->addSecKill(1);
    data->addInvincibility(1);
    game->pressPause();
    game->pressSkill(SKILL_SecKill);
    game->pressSkill(SKILL_Invincibility);
    EXPECT_EQ(game->getCloneCount(), 0u);
    EXPECT_EQ(data->getSecKill(), 1);
    EXPECT_EQ(data->getInvincibility(), 1);
}
