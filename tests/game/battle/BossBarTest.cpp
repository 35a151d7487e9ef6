// The boss bar and its two prop showers.
#include "tests/game/battle/BattleFixture.h"

#include "game/enemy/EnemyBoss.h"
#include "game/props/PropFactory.h"

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

// A boss of `life` below the hit line, held by nothing but whoever takes it.
EnemyBoss* makeBoss(int life)
{
    const BossFileAndAni* entry = GameConfigData::sharedGameConfigData()->getBossFileAndAni(1);
    EnemyBoss* boss = EnemyBoss::create(1, entry->file, "bullet/enemy/1.png", life, 10, 100, 200, 1);
    boss->getSprite()->setPosition(240, 500);
    return boss;
}

} // namespace

// Each test sets `game` from start() before it calls props(). shown() needs the named widget to
// exist, since it uses the result of findNode directly.
class BossBar : public BattleFixture {
protected:
    std::size_t props() const { return game->getPropFactory()->getProps().size(); }
    bool shown(const char* name) const { return engine->findNode(name)->isVisible(); }

    // Not owned: it points into the running scene and is replaced with each new start().
    NewGame* game = nullptr;
};

TEST_F(BossBar, ShowsTheStageAndGivesOneShowerOnEntryAndOneBelowHalfLife)
{
    // Half is a whole-number division, and life must drop below it. For 1001 the half is 500, so
    // 500 gives nothing and 499 gives the shower; for 999 the half is 499, so it takes 498.
    const struct {
        int full;
        int lastWithout;   // the lowest life that gives no second shower
    } cases[] = {{1000, 500}, {1001, 500}, {999, 499}};
    for (const auto& c : cases) {
        SCOPED_TRACE("maximum life " + std::to_string(c.full));
        game = start(BattleSetup::forStage(4));
        for (const char* part : {"kj_bossXT", "hxzd_bxtk_0", "hxzd_bxtk_1", "zt_lv", "zt_bossM"})
            EXPECT_FALSE(shown(part)) << part;
        EnemyBoss* boss = makeBoss(c.full);
        // Counted before the bar is shown, because showing it already drops the first two props.
        const std::size_t before = props();
        game->showBossHP(boss);
        for (const char* part : {"kj_bossXT", "hxzd_bxtk_0", "hxzd_bxtk_1", "zt_lv", "zt_bossM"})
            EXPECT_TRUE(shown(part)) << part;
        // The label counts stages from one, so stage 4 reads LV.5.
        EXPECT_EQ(dynamic_cast<engine::ui::TextBMFont*>(engine->findNode("zt_lv"))->getString(), "LV.5");
        EXPECT_EQ(dynamic_cast<engine::ui::TextBMFont*>(engine->findNode("zt_bossM"))->getString(), "Boss");
        EXPECT_EQ(props(), before + 2);
        EXPECT_TRUE(game->isScheduled(&NewGame::updateBossHP));

        boss->loseLife(c.full - c.lastWithout);
        // Called directly with no time passing, so no frame runs that could add or remove props
        // between the counts.
        game->updateBossHP(0);
        EXPECT_EQ(props(), before + 2);
        EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::LoadingBar*>(engine->findNode("kj_bossXT"))->getPercent(),
                        float(c.lastWithout) / float(c.full) * 100.0f);
        // One point below the limit is enough for the second shower.
        boss->loseLife(1);
        game->updateBossHP(0);
        EXPECT_EQ(props(), before + 4);
        EXPECT_TRUE(game->isHalfLifeShowerGiven());
        boss->loseLife(100);
        game->updateBossHP(0);
        EXPECT_EQ(props(), before + 4) << "one half-life shower per boss";
    }
}

TEST_F(BossBar, HidesWhenTheBossFallsButKeepsItReadable)
{
    game = start();
    engine::RefPtr<EnemyBoss> held(makeBoss(300));
    game->showBossHP(held.get());
    Enemy* boss = held.get();
    held = nullptr;   // the battle's reference is the last one
    // Life is not held at zero: 300 less 400 leaves -100, which must still be readable after the
    // bar is gone.
    boss->loseLife(400);
    engine->step(1);
    EXPECT_EQ(game->getBoss(), boss);
    EXPECT_EQ(game->getBoss()->getLife(), -100);
    EXPECT_FALSE(game->isScheduled(&NewGame::updateBossHP));
    for (const char* part : {"kj_bossXT", "hxzd_bxtk_0", "hxzd_bxtk_1", "zt_lv", "zt_bossM"})
        EXPECT_FALSE(shown(part)) << part;

    // A later boss takes the bar over.
    EnemyBoss* next = makeBoss(200);
    game->showBossHP(next);
    EXPECT_EQ(game->getBoss(), next);
    // The mark belongs to one boss, so a new boss starts without it.
    EXPECT_FALSE(game->isHalfLifeShowerGiven());
    EXPECT_TRUE(shown("kj_bossXT"));
}

TEST_F(BossBar, TheTutorialBattleWithholdsTheShowers)
{
    // Has to be set before start(); the fixture's set-up leaves it at 2, where the showers are
    // given.
    data->setNewHandStep(0);
    game = start();
    EnemyBoss* boss = makeBoss(1000);
    const std::size_t before = props();
    game->showBossHP(boss);
    // Leaves 100 of 1000, far below half, so both showers would otherwise be due by now.
    boss->loseLife(900);
    game->updateBossHP(0);
    EXPECT_EQ(props(), before);
}
