// The tutorial battle's three tips, their gap, and their free shield and instant kill.
#include "tests/game/battle/BattleFixture.h"

#include "game/enemy/EnemyBoss.h"
#include "game/battle/TGSBLayer.h"
#include "game/battle/TGSLLayer.h"
#include "game/widgets/NewHandTip.h"

#include "engine/ui/Menu.h"

class Tutorial : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        data->setNewHandStep(0);
        game = start();
    }

    // Taps the centre of `node` on screen.
    void tapOn(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        engine->tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // Waits for the tip's page to be typed out, then taps what leads on ("NEXT" or the hand).
    void goOn(NewHandTip* tip)
    {
        ASSERT_TRUE(engine->stepUntil([&] { return tip->isPageTyped(); }, 300));
        engine->step(1);
        engine::Node* next = tip->getChildByName("NEXT");
        tapOn(next ? next->getChildren().front() : static_cast<engine::Node*>(tip->getHand()));
    }

    NewGame* game = nullptr;
};

TEST_F(Tutorial, ThreeTipsInOrderWithTheirFreeShieldAndInstantKill)
{
    data->addInvincibility(2);
    engine->step(1);
    NewHandTip* first = onTop<NewHandTip>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 99);
    EXPECT_FALSE(game->isRunning());
    // The hand points at the craft.
    const engine::Vec2 craft = game->getFighter()->getCraftLayout()->getPosition();
    EXPECT_EQ(first->getHand()->getPosition(), craft - engine::Vec2(0, 20));
    goOn(first);
    engine->step(1);
    EXPECT_EQ(onTop<NewHandTip>(), nullptr);
    EXPECT_TRUE(game->isRunning());

    // The second tip waits 3 s.
    engine->stepSeconds(2.9f);
    EXPECT_EQ(onTop<NewHandTip>(), nullptr);
    engine->stepSeconds(0.2f);
    NewHandTip* second = onTop<NewHandTip>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(game->isRunning());
    goOn(second);   // "NEXT" to the second page
    EXPECT_EQ(second->getPage(), 1u);
    goOn(second);
    EXPECT_EQ(game->getFighter()->getInvincibilityFrames(), 479);
    EXPECT_EQ(data->getInvincibility(), 2) << "the tutorial's shield is free";
    engine->step(1);
    EXPECT_TRUE(game->isRunning());
    EXPECT_EQ(onTop<NewHandTip>(), nullptr);

    // The third tip comes when the boss drops below half its life; its hand launches the copies.
    const BossFileAndAni* entry = data->getBossFileAndAni(1);
    EnemyBoss* boss = EnemyBoss::create(1, entry->file, "bullet/enemy/1.png", 1000, 10, 100, 200, 1);
    boss->getSprite()->setPosition(240, 500);
    game->showBossHP(boss);
    engine->step(5);
    EXPECT_EQ(onTop<NewHandTip>(), nullptr);
    boss->loseLife(501);
    engine->step(1);
    NewHandTip* third = onTop<NewHandTip>();
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(game->isRunning());
    goOn(third);
    EXPECT_EQ(game->getCloneCount(), 5u);
    EXPECT_EQ(data->getSecKill(), 0) << "the tutorial's instant kill is free";
    EXPECT_FALSE(game->isScheduled(&NewGame::newHandProcess));
    engine->stepSeconds(1.0f);
    EXPECT_EQ(onTop<NewHandTip>(), nullptr);
}

TEST_F(Tutorial, WhileATipIsUpTheCraftCannotBeDragged)
{
    engine->step(1);
    ASSERT_NE(onTop<NewHandTip>(), nullptr);
    engine::Node* craft = game->getFighter()->getCraftLayout();
    const engine::Vec2 at = craft->getPosition();
    engine->touchDown(at);
    engine->touchMove(at + engine::Vec2(60, 80));
    engine->touchUp(at + engine::Vec2(60, 80));
    EXPECT_EQ(craft->getPosition(), at);
}

// A new player's first battle is always won: a craft that never moves takes its hits, life and
// armour run down, but the last life stays and the stage is cleared, whatever the waves draw.
TEST_F(Tutorial, ACraftThatNeverMovesStillWinsTheFirstBattle)
{
    int downToTheLastLife = 0;
    for (long seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        data->setNewHandStep(0);
        engine::HeadlessEngine::seedRandom(seed);
        game = start();
        Fighter* fighter = game->getFighter();
        int lowest = fighter->getLife();
        bool won = false, lost = false;
        for (int frame = 0; frame < 60 * 60 * 6 && !won && !lost; ++frame) {
            if (NewHandTip* tip = onTop<NewHandTip>(); tip && tip->isPageTyped()) goOn(tip);
            engine->step(1);
            if (battle() != game) break;   // the stage-clear screen replaced it
            lowest = std::min(lowest, fighter->getLife());
            for (engine::Node* child : game->getChildren()) {
                won = won || dynamic_cast<TGSLLayer*>(child);
                lost = lost || dynamic_cast<TGSBLayer*>(child);
            }
        }
        EXPECT_TRUE(won);
        EXPECT_FALSE(lost);
        EXPECT_GE(lowest, 1);
        downToTheLastLife += lowest == 1;
    }
    EXPECT_GT(downToTheLastLife, 0) << "the hits still cost life, down to the last one";
    // Every later battle can be lost.
    data->setNewHandStep(2);
    game = start();
    game->getFighter()->loseLife(1 << 20);
    EXPECT_LT(game->getFighter()->getLife(), 1);
}
