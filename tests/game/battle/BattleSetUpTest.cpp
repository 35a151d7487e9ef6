// The battle's set-up per mode, its background and its head-up display.
#include "tests/game/battle/BattleFixture.h"

#include "game/support/Random.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyLittle.h"
#include "game/props/PropFactory.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/testing/AssetFolder.h"
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace {

float percentOf(engine::HeadlessEngine& engine, const char* bar)
{
    auto* loading = dynamic_cast<engine::ui::LoadingBar*>(engine.findNode(bar));
    // -1 lies outside the 0 to 100 of a real bar, so a missing widget, or one of another kind,
    // fails the comparison instead of passing as an empty bar.
    return loading ? loading->getPercent() : -1.0f;
}

} // namespace

using BattleSetUp = BattleFixture;

TEST_F(BattleSetUp, EachModeMountsTheFighterWithItsOwnFactors)
{
    const struct {
        GAMETPYE mode;
        float attackFactor;
        int hits;
    } cases[] = {{GAMETPYE_CG, 1.0f, 0}, {GAMETPYE_WJ, 1.5f, 0}, {GAMETPYE_LBC, 1.0f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Each mode is handed a score factor of 2, yet only GAMETPYE_WJ is expected to use it; the
        // other two stay at 1.
        NewGame* game = start({c.mode, 0, c.attackFactor, 2.0f, c.hits});
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getTag(), NewGame::kTag);
        EXPECT_EQ(game->getMode(), c.mode);
        EXPECT_EQ(game->getEnemyFactory()->getMode(), static_cast<int>(c.mode));
        Fighter* fighter = game->getFighter();
        // The shared pointer has to follow the newest battle, as each pass of the loop starts
        // another one.
        EXPECT_EQ(fighter, Fighter::sharedFighter);
        EXPECT_FLOAT_EQ(fighter->getAttackFactor(), c.mode == GAMETPYE_WJ ? 1.5f : 1.0f);
        EXPECT_FLOAT_EQ(fighter->getScoreFactor(), c.mode == GAMETPYE_WJ ? 2.0f : 1.0f);
        EXPECT_EQ(fighter->isAttackedTimesMode(), c.mode == GAMETPYE_LBC);
        // The hit count becomes the maximum life in this mode alone; the other cases pass 0 and
        // still get a fighter.
        if (c.mode == GAMETPYE_LBC) {
            EXPECT_EQ(fighter->getMaxLife(), 4);
        }
        EXPECT_EQ(game->getBoss(), nullptr);
    }
}

TEST_F(BattleSetUp, TrainingBarsShowNoArmourAndOneQuarterOfLifePerHitOfFour)
{
    NewGame* game = start(BattleSetup::training(0, 4));
    engine->step(1);
    EXPECT_FLOAT_EQ(percentOf(*engine, "kj_wanJNLT"), 0.0f);
    EXPECT_FLOAT_EQ(percentOf(*engine, "kj_wanJXT"), 100.0f);
    // In this mode a hit costs one unit whatever its damage, so 9999 leaves 3 of 4 and the bar at
    // 75. The bar is read after a further step, which lets the display catch up.
    game->getFighter()->loseLife(9999);
    engine->step(1);
    EXPECT_FLOAT_EQ(percentOf(*engine, "kj_wanJXT"), 75.0f);
}

TEST_F(BattleSetUp, MusicPlaysOnlyWhenEnabledAndTheRandomPickIsMadeAnyway)
{
    data->setMusicEnable(true);
    // Both starts begin from the same seed, so any difference in the later draw comes from the
    // set-up itself.
    engine::HeadlessEngine::seedRandom(21);
    start();
    const std::string withMusic = engine->audio().currentMusic();
    EXPECT_EQ(withMusic.rfind("music/gamebg", 0), 0u) << withMusic;
    // Taken straight after the set-up: it matches the second run's draw only if both set-ups used
    // up the same random numbers. The wide range makes a chance match unlikely.
    const int nextDraw = getRand(1, 1000000);

    // Off: silent, and the set-up draws the same random numbers, so the battle plays the same.
    engine->audio().stopMusic();
    data->setMusicEnable(false);
    engine::HeadlessEngine::seedRandom(21);
    start();
    EXPECT_EQ(engine->audio().currentMusic(), "");
    EXPECT_EQ(getRand(1, 1000000), nextDraw);
}

TEST_F(BattleSetUp, TheBackgroundTilesScrollOneUnitAFrameAndNeverLeaveAGap)
{
    NewGame* game = start();
    engine::Sprite* tiles[] = {game->getBackgroundTile(0), game->getBackgroundTile(1)};
    for (engine::Sprite* tile : tiles) {
        ASSERT_NE(tile->getTexture(), nullptr);
        EXPECT_EQ(tile->getTexture()->getFilter(), engine::TextureFilter::Nearest);
    }
    const float height = tiles[0]->getContentSize().height;
    // Positions are tile centres, so a distance of one height means that the edges meet.
    EXPECT_FLOAT_EQ(tiles[1]->getPositionY() - tiles[0]->getPositionY(), height);

    game->getEnemyFactory()->unscheduleAllCallbacks();   // no waves: the battle runs as long as the test
    makeDurable(game->getFighter());
    // From here on this name hides the fixture's start(), which has already been called.
    const float start = tiles[0]->getPositionY();
    engine->step(1);
    EXPECT_FLOAT_EQ(tiles[0]->getPositionY(), start - 1);
    // Three whole tile heights: each frame the two tiles together cover the screen, edge to edge.
    for (int frame = 0; frame < 3 * static_cast<int>(height); ++frame) {
        engine->step(1);
        // The tiles trade places whenever the lower one moves back to the top, so the lowest and
        // highest are worked out anew each frame instead of relying on the index.
        const float bottom = std::min(tiles[0]->getPositionY(), tiles[1]->getPositionY()) - height / 2;
        const float top = std::max(tiles[0]->getPositionY(), tiles[1]->getPositionY()) + height / 2;
        ASSERT_LE(bottom, 0.0f) << "frame " << frame;
        ASSERT_GE(top, 800.0f) << "frame " << frame;
        // Covering the screen is not enough: the distance must stay exactly one height, or the
        // tiles would overlap or part.
        ASSERT_FLOAT_EQ(std::abs(tiles[1]->getPositionY() - tiles[0]->getPositionY()), height) << "frame " << frame;
    }
}

TEST_F(BattleSetUp, ABattleScreenWithoutItsWidgetsStillPlaysAndNamesEachMissingOneOnce)
{
    engine::AssetFolder folder;
    folder.alsoSearch(engine::AssetFolder::gameAssetRoot());
    // A layout with a root and no children, so each widget lookup in it fails. It has to be
    // written before start(), which loads the layout, while the other assets still come from the
    // game's own tree.
    folder.write("hxzd.csb", R"({"version": 1, "root": {"type": "node", "name": "hxzd", "size": [480, 800]}})");
    // Gives the player one to spend, so that the skill press below has something to use.
    data->addSecKill(1);
    NewGame* game = start();
    ASSERT_NE(game, nullptr);
    // Many frames on purpose: a lookup repeated each frame would log its warning again and break
    // the count of one.
    engine->step(30);
    game->pressSkill(SKILL_SecKill);
    const BossFileAndAni* entry = data->getBossFileAndAni(1);
    EnemyBoss* boss = EnemyBoss::create(1, entry->file, "bullet/enemy/1.png", 10, 10, 100, 200, 1);
    boss->getSprite()->setPosition(240, 500);
    game->showBossHP(boss);
    // Takes 20 from a life of 10, so the boss is dead and the steps that follow also run the path
    // that puts the bar away.
    boss->loseLife(20);
    engine->step(30);
    EXPECT_EQ(game->getCloneCount(), 5u);
    EXPECT_FALSE(game->isScheduled(&NewGame::updateBossHP));

    const std::vector<engine::LogLine> log = engine->logLines();
    for (const char* name : {"hxzd_zt", "an_jiN_0", "an_jiN_1", "zt_jiN_0", "zt_jiN_1", "kj_wanJXT", "kj_wanJNLT",
                             "zt_fenS", "kj_bossXT", "hxzd_bxtk_0", "hxzd_bxtk_1", "zt_lv", "zt_bossM"}) {
        const auto mentions = std::count_if(log.begin(), log.end(), [&](const engine::LogLine& line) {
            // The quotes are part of the search, so a name cannot match inside a longer one.
            return line.message.find(std::string("\"") + name + "\"") != std::string::npos &&
                   line.message.find("hxzd") != std::string::npos;
        });
        // Zero would mean the missing widget went unreported, two or more that it was reported
        // again.
        EXPECT_EQ(mentions, 1) << name;
    }
}

// The battle takes its stage from the set-up alone. Starting it makes that stage the store's
// current one (held to 0-90 as the store holds it; 90, past the last stage, plays stage 89); a
// later change of the store's stage moves nothing in the battle: the wave director's stage, the
// small enemies' strength and the power-up interval all stay the set-up's.
TEST_F(BattleSetUp, TheBattleReadsItsStageFromTheSetUpAloneAndMakesItTheStoresAtTheStart)
{
    const struct {
        const char* name;
        BattleSetup setup;
        int level;   // the store's
        int stage;   // the battle's
        int propTime;
    } cases[] = {
        {"stage 8", BattleSetup::forStage(8), 8, 8, 10},
        {"endless on stage 8", BattleSetup::endless(8, 1.0f, 1.0f), 8, 8, 10},
        {"training on stage 8", BattleSetup::training(8, 3), 8, 8, 10},
        {"past the last stage", BattleSetup::forStage(95), 90, 89, 10},
        {"below the first", BattleSetup::forStage(-2), 0, 0, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects 3, so the level checked after the start must have been put there by the
        // battle.
        data->setCurLevel(3);
        NewGame* game = start(c.setup);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(data->getCurLevel(), c.level);
        EXPECT_EQ(game->getSetup().stage, c.stage);
        EXPECT_EQ(game->getSetup().mode, c.setup.mode);

        // Differs from the stage of each case, so anything below that still read the store would
        // give a wrong value.
        data->setCurLevel(2);
        EnemyFactory* waves = game->getEnemyFactory();
        EXPECT_EQ(waves->getSetup().stage, c.stage);
        if (c.setup.mode == GAMETPYE_CG) {
            EXPECT_EQ(waves->getStageIndex(), c.stage);
        }
        EXPECT_EQ(game->getPropFactory()->getSpawnInterval(), c.propTime);
        const std::size_t before = waves->getEnemyLittles().size();
        // Created after the store was changed. Stage 8 must give attack 90 and score 180; reading
        // the store's 2 would give 30 and 60.
        waves->addEnemyLittle(0);
        ASSERT_EQ(waves->getEnemyLittles().size(), before + 1);
        EXPECT_EQ(waves->getEnemyLittles().back()->getAttackPower(), (c.stage + 1) * 10);
        EXPECT_EQ(waves->getEnemyLittles().back()->getScore(), (c.stage + 1) * 20);
    }
}
