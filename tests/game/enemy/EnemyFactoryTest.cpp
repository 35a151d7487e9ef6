#include "game/enemy/EnemyFactory.h"

#include "tests/game/enemy/StandInBattle.h"
#include "tests/game/props/CombatFixture.h"

#include "game/support/Random.h"
#include "game/enemy/EnemyBoss.h"
#include "game/enemy/EnemyLittle.h"
#include "game/enemy/EnemyMiddle.h"
#include "game/props/DropStone.h"
#include "game/props/PropBase.h"
#include "game/props/PropFactory.h"

#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace engine;

class EnemyFactoryTest : public CombatFixture {
protected:
    // A director in a stand-in battle, started.
    EnemyFactory* start(const BattleSetup& setup)
    {
        // The director joins the battle before it is started, because startAddEnemy spawns the
        // first group at once, without waiting for a step.
        battle = StandInBattle::create();
        scene->addChild(battle);
        EnemyFactory* director = EnemyFactory::create(setup);
        battle->addChild(director);
        director->startAddEnemy();
        return director;
    }

    // A director with no battle around it, not started.
    EnemyFactory* bare()
    {
        // The stage hardly matters to tests that add their own enemies; the one that starts this
        // director relies on stage 0 having three groups.
        EnemyFactory* director = EnemyFactory::create(BattleSetup::forStage(0));
        scene->addChild(director);
        return director;
    }

    static void killMiddles(EnemyFactory* director)
    {
        // Walks a copy, since blowupEnemy takes the enemy out of the director's own list and would
        // disturb a loop over it.
        const auto middles = director->getEnemyMiddles();
        for (const auto& enemy : middles)
            director->blowupEnemy(enemy.get());
    }
    static void killBosses(EnemyFactory* director)
    {
        // A copy for the same reason as in killMiddles.
        const auto bosses = director->getEnemyBosses();
        for (const auto& boss : bosses)
            director->blowupEnemy(boss.get());
    }

    // Steps until `condition`, answering the frames taken (-1 when it never held).
    int framesUntil(const std::function<bool()>& condition, int maxFrames = 60 * 60)
    {
        // The default limit of 3600 frames is one minute of play. The -1 for a timeout lies far
        // outside the ranges used with EXPECT_NEAR, so a condition that never holds fails there
        // without a separate check.
        int frames = 0;
        return engine->stepUntil(condition, maxFrames, &frames) ? frames : -1;
    }

    static std::vector<DropStone*> gems(EnemyFactory* director)
    {
        std::vector<DropStone*> list;
        // Gems are added as direct children of the director, beside enemies and explosions, so
        // they are picked out by type.
        for (Node* child : director->getChildren())
            if (auto* gem = dynamic_cast<DropStone*>(child)) list.push_back(gem);
        return list;
    }

    // A small group for tests that need no stage data. Its prop chance of 0 keeps random props out
    // of the way, and its score of 60 is the number the scoring test expects.
    static Soldier soldier(int num)
    {
        Soldier s;
        s.index = 1;
        s.num = num;
        s.nLife = 100;
        s.attackPower = 5;
        s.score = 60;
        s.movingSpeed = 200;
        s.launchSpeed = 2;
        s.leaveTime = 2;
        s.propChance = 0;
        return s;
    }

    // Set by start() and replaced by its next call; it stays null in tests that use bare().
    StandInBattle* battle = nullptr;
};

TEST_F(EnemyFactoryTest, EachModeStartsAtItsOwnStage)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    EXPECT_EQ(EnemyFactory::create(BattleSetup::forStage(5))->getStageIndex(), 5);
    // The cases follow two rules. GAMETPYE_WJ starts three stages below the unlock count but not
    // below 0: 3 gives 0, 4 gives 1, 10 gives 7. GAMETPYE_LBC starts one above it: 10 gives 11.
    struct Case {
        int unlocked;
        GAMETPYE mode;
        int stage, played;
    };
    // The unlock count only grows, so the cases go upwards.
    const Case cases[] = {{0, GAMETPYE_WJ, 0, 0},     {3, GAMETPYE_WJ, 0, 0},      {4, GAMETPYE_WJ, 1, 1},
                          {10, GAMETPYE_WJ, 7, 7},    {10, GAMETPYE_LBC, 11, 11},  {89, GAMETPYE_LBC, 90, 89},
                          {90, GAMETPYE_LBC, 91, 89}, {90, GAMETPYE_WJ, 87, 87}};
    for (const Case& c : cases) {
        // setMaxUnLockLevel takes no target, so it is called until the count is reached. The data
        // object is shared, and each case goes on from the count the last one left.
        while (data->getMaxUnLockLevel() < c.unlocked)
            data->setMaxUnLockLevel();
        EnemyFactory* director = EnemyFactory::create({c.mode, 0});
        EXPECT_EQ(director->getStageIndex(), c.stage) << c.unlocked << " " << c.mode;
        // The stage index may run past the table while the stage played stops at the last one:
        // with 90 unlocked, GAMETPYE_LBC has index 91 and plays 89.
        EXPECT_EQ(director->getPlayedStage(), c.played);
        EXPECT_EQ(director->getWaveNumber(), 1);
    }
}

// Stage 0: groups of 1, 2 and 2, each killed as it arrives, then the boss.
TEST_F(EnemyFactoryTest, AStageSpawnsItsGroupsInTurnThenWarnsOfTheBossAndIsWon)
{
    EnemyFactory* director = start(BattleSetup::forStage(0));
    ASSERT_EQ(director->getEnemyMiddles().size(), 1u); // group 0 at once
    EXPECT_TRUE(director->getEnemyLittles().empty());
    engine->step(30);
    EXPECT_EQ(director->getEnemyLittles().size(), 1u); // every 0.5 s

    // The next group comes 4 s after the first Refresh (every 1.5 s) that finds no middle enemy.
    killMiddles(director);
    // Refresh comes every 90 frames and 30 have gone by, which leaves 60; the 4 s wait adds 240.
    // The tolerance of 2 allows for rounding in the summed frame times.
    EXPECT_NEAR(framesUntil([&] { return director->getEnemyMiddles().size() == 2; }), 60 + 240, 2);
    EXPECT_EQ(director->getGroupCounter(), 1u);
    killMiddles(director);
    // A full 90 this time: the Refresh period starts afresh when a group arrives. Group 1 came at
    // about frame 330, and a period counted from the start would have ended at 360, just 30 frames
    // later.
    EXPECT_NEAR(framesUntil([&] { return director->getEnemyMiddles().size() == 2; }), 90 + 240, 2);
    EXPECT_EQ(director->getGroupCounter(), 2u);

    // After the last group, small enemies stop and the warning comes 3 s after that Refresh.
    killMiddles(director);
    EXPECT_NEAR(framesUntil([&] { return battle->warnings == 1; }), 90 + 180, 2);
    // The battle must already be paused at the moment the warning is given, not merely some time
    // afterwards.
    EXPECT_FALSE(battle->runningAtWarning);
    EXPECT_FALSE(battle->isRunning());
    EXPECT_TRUE(director->getEnemyBosses().empty());
    // Remembers the small enemies present at the warning. Some may leave later, but one that is
    // not in this set would be a new arrival.
    std::set<Enemy*> littles;
    for (const auto& e : director->getEnemyLittles())
        littles.insert(e.get());

    EXPECT_NEAR(framesUntil([&] { return !director->getEnemyBosses().empty(); }), 180, 2);
    EXPECT_TRUE(battle->isRunning());
    EXPECT_EQ(battle->bossBars, 1);
    // 600 is the boss life in the stage table's row for stage 0.
    EXPECT_EQ(director->getEnemyBosses()[0]->getFullLife(), 600);
    engine->step(120);
    for (const auto& e : director->getEnemyLittles())
        EXPECT_TRUE(littles.count(e.get())) << "no new small enemy";

    EXPECT_FALSE(director->IsSucceed());
    killBosses(director);
    EXPECT_LE(framesUntil([&] { return director->IsSucceed(); }), 91);
    EXPECT_EQ(battle->warnings, 1);
    // Rewards belong to the modes that chain stages; a single stage ends with IsSucceed instead.
    EXPECT_TRUE(battle->rewards.empty());
}

// Without a battle around it (tools, tests) nothing is paused and the boss follows its 3 s wait.
TEST_F(EnemyFactoryTest, WithoutABattleTheBossComesRightAfterItsWait)
{
    EnemyFactory* director = bare();
    director->startAddEnemy();
    int groupsLeft = 3;
    while (groupsLeft > 0) {
        // Waits for a group, then destroys it, once for each of the three groups of stage 0. A
        // timeout gives -1 and stops the test here.
        ASSERT_GT(framesUntil([&] { return !director->getEnemyMiddles().empty(); }), -1);
        killMiddles(director);
        --groupsLeft;
    }
    // One Refresh and the 3 s wait. Inside a battle the warning comes at this point and the boss
    // another 180 frames later.
    EXPECT_NEAR(framesUntil([&] { return !director->getEnemyBosses().empty(); }), 90 + 180, 2);
    EXPECT_TRUE(director->isRunning());
}

// Endless and training chain stages: a reward 3 s after the boss has gone, the next stage 3 s
// later. Training never sends small enemies; endless sends them again in every stage.
TEST_F(EnemyFactoryTest, EndlessAndTrainingRewardEachWaveAndGoOnToTheNextStage)
{
    for (GAMETPYE mode : {GAMETPYE_WJ, GAMETPYE_LBC}) {
        SCOPED_TRACE(mode);
        EnemyFactory* director = start({mode, 0});
        // The first stage depends on the unlock count in the shared data, so the check further
        // down is relative to it.
        const int first = director->getStageIndex();
        bool littleSeen = false;
        int bossSeenAt = -1;
        int frame = 0;
        for (; frame < 60 * 120 && battle->rewards.empty(); ++frame) {
            engine->step();
            littleSeen |= !director->getEnemyLittles().empty();
            // Groups are destroyed in the frame they are seen, so that the wave gets to its boss
            // well within the limit of two minutes.
            killMiddles(director);
            if (!director->getEnemyBosses().empty()) {
                bossSeenAt = frame;
                killBosses(director);
            }
        }
        ASSERT_EQ(battle->rewards, std::vector<int>{1});
        // The boss may die at any point of a Refresh period, so 180 to 270 frames can pass before
        // the reward. The wide tolerance covers that whole span.
        EXPECT_NEAR(frame - bossSeenAt, 90 + 180, 95); // the next Refresh, then 3 s
        EXPECT_FALSE(director->IsSucceed());
        EXPECT_EQ(littleSeen, mode == GAMETPYE_WJ);

        EXPECT_NEAR(framesUntil([&] { return director->getWaveNumber() == 2; }), 180, 2);
        EXPECT_EQ(director->getStageIndex(), first + 1);
        EXPECT_EQ(director->getGroupCounter(), 0u);
        // The first group of the next stage is there as soon as the wave number changes, and
        // getLevelData already answers for that stage.
        EXPECT_EQ(director->getEnemyMiddles().size(),
                  static_cast<std::size_t>(director->getLevelData()->groups[0]->soldier.num));
        // One second is two spawn intervals of small enemies, enough to tell whether they have
        // started again.
        engine->step(60);
        EXPECT_EQ(!director->getEnemyLittles().empty(), mode == GAMETPYE_WJ);
        // Takes the battle and its director out of the scene, so that the next mode does not run
        // beside the old one.
        battle->removeFromParent();
    }
}

// Where each formation ends its entry, and that every exit ends half a height below the bottom.
TEST_F(EnemyFactoryTest, FormationsEnterToTheirPlacesAndLeaveBelowTheScreen)
{
    struct Case {
        int num;
        // For a pair both entries are 240, and the half width is added further down, where the
        // size of the sprite is known.
        std::vector<float> xs; // entry end points; y = 600 + h/2 (the middle of three: 600 − h/2)
    };
    const Case cases[] = {{1, {240}}, {2, {240, 240}}, {3, {120, 240, 360}}};
    EnemyFactory* director = bare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        Soldier group = soldier(c.num);
        director->addEnemyMiddle(&group);
        // The sprites are held here because their enemies are removed on leaving, and the final
        // positions are read after that.
        std::vector<RefPtr<Node>> sprites;
        for (const auto& e : director->getEnemyMiddles())
            sprites.emplace_back(e->getSprite());
        ASSERT_EQ(sprites.size(), c.xs.size());
        const Size size = sprites[0]->getBoundingBox().size;
        // The entry is over by now, while the formation has not yet started to leave.
        engine->step(62);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // The two of a pair stand side by side and touch at x = 240, one half a width to the
            // left and the other half a width to the right.
            const float dx = c.num == 2 ? (i == 0 ? -size.width / 2 : size.width / 2) : 0;
            const bool lower = c.num == 3 && i == 1;
            EXPECT_NEAR(sprites[i]->getPositionX(), c.xs[i] + dx, 1e-3f) << i;
            EXPECT_NEAR(sprites[i]->getPositionY(), 600 + (lower ? -size.height / 2 : size.height / 2), 1e-3f)
                << i;
        }
        EXPECT_GT(framesUntil([&] { return director->getEnemyMiddles().empty(); }), 0);
        for (const auto& sprite : sprites) {
            EXPECT_TRUE(!sprite->getParent() || !sprite->getParent()->getParent()); // its enemy has gone
            // With its centre half a height below 0, the top edge of the sprite is just at the
            // bottom of the screen, so nothing of it is visible when it goes.
            EXPECT_NEAR(sprite->getPositionY(), -size.height / 2, 1e-3f);
        }
    }
    // There is no formation for five, and such a group must add nothing rather than part of
    // itself.
    Soldier unknown = soldier(5);
    director->addEnemyMiddle(&unknown);
    EXPECT_TRUE(director->getAllEnemies().empty());
}

TEST_F(EnemyFactoryTest, AnEnemyDestroyedTwiceIsScoredOnce)
{
    EnemyFactory* director = bare();
    Soldier group = soldier(1);
    director->addEnemyMiddle(&group);
    // Held by the test, because the first blowupEnemy takes it out of the lists and off its
    // parent, and the second call still needs a live object.
    RefPtr<Enemy> enemy = director->getAllEnemies()[0];
    director->blowupEnemy(enemy.get());
    director->blowupEnemy(enemy.get());
    EXPECT_EQ(craft->scores, std::vector<int>{60});
    EXPECT_TRUE(enemy->isDead());
    EXPECT_TRUE(director->getAllEnemies().empty());
    EXPECT_TRUE(director->getEnemyMiddles().empty());
    EXPECT_EQ(enemy->getParent(), nullptr);
}

// Gems and blasts by kind; the explosion is the enemy's own layout and goes when it has played.
TEST_F(EnemyFactoryTest, DestroyedEnemiesExplodeAndShedGemsByKind)
{
    struct Case {
        const char* kind;
        int gemsLow, gemsHigh;
        std::size_t blasts;
    };
    const Case cases[] = {{"little", 1, 2, 0}, {"middle", 2, 4, 2}, {"boss", 15, 20, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The recorder keeps sounds from the round before, which would be counted again for this
        // kind.
        engine->audio().clear();
        EnemyFactory* director = bare();
        const std::string kind = c.kind;
        Soldier group = soldier(1);
        Boss boss;
        boss.index = 12;
        boss.nLife = 600;
        if (kind == "little")
            director->addEnemyLittle(0);
        else if (kind == "middle")
            director->addEnemyMiddle(&group);
        else
            director->addEnemyBoss(&boss);
        Enemy* enemy = director->getAllEnemies().at(0).get();
        // Stops the entry movement, so the enemy stays at the set point and the place of the
        // explosion is known exactly.
        enemy->getSprite()->stopAllActions();
        enemy->getSprite()->setPosition(200, 400);
        const std::size_t before = director->getChildrenCount(); // the spawner and the enemy

        director->blowupEnemy(enemy);
        EXPECT_EQ(director->getExplosionPosition(), Vec2(200, 400));
        const auto effects = engine->audio().playedEffects();
        EXPECT_EQ(static_cast<std::size_t>(std::count(effects.begin(), effects.end(), "music/blast0.mp3")),
                  c.blasts);
        // Two seconds give the remaining gems time to drop and the explosion time to finish, which
        // the two checks below depend on.
        engine->step(120);
        const int shed = static_cast<int>(gems(director).size());
        EXPECT_GE(shed, c.gemsLow);
        EXPECT_LE(shed, c.gemsHigh);
        // The enemy has gone and its gems have come: from 2 children, a middle enemy that sheds 3
        // gems leaves 2 - 1 + 3 = 4. An explosion that stayed would make it one more.
        EXPECT_EQ(director->getChildrenCount(), before - 1 + static_cast<std::size_t>(shed))
            << "the explosion has gone after its frames";
        director->removeFromParent();
    }
}

// While drops are running, a new explosion schedules none of its own; the pending drops land at
// the latest explosion.
TEST_F(EnemyFactoryTest, PendingGemsLandAtTheLatestExplosion)
{
    EnemyFactory* director = bare();
    Soldier group = soldier(2);
    director->addEnemyMiddle(&group);
    RefPtr<Enemy> first = director->getAllEnemies()[0];
    RefPtr<Enemy> second = director->getAllEnemies()[1];
    first->getSprite()->stopAllActions();
    second->getSprite()->stopAllActions();
    first->getSprite()->setPosition(100, 500);
    second->getSprite()->setPosition(380, 200);

    // Seeding twice with the same number lets the test draw the gem count first and the explosion
    // draw it again. This holds as long as the count is the first random number blowupEnemy takes.
    HeadlessEngine::seedRandom(21);
    const int expected = getRand(2, 4); // the first draw of the first explosion
    HeadlessEngine::seedRandom(21);
    director->blowupEnemy(first.get());
    std::vector<DropStone*> seen = gems(director);
    ASSERT_EQ(seen.size(), 1u);
    // A gem lands up to 20 away on each axis, so at most 20 times the square root of 2, about
    // 28.3, in a straight line.
    EXPECT_LE(seen[0]->getPosition().distance({100, 500}), 20 * 1.415f);
    engine->step(3);
    director->blowupEnemy(second.get());
    const std::size_t afterSecond = gems(director).size();
    // The second explosion drops no gem at once, as the first one did, because the drops of the
    // first are still pending.
    EXPECT_EQ(afterSecond, 1u);

    std::set<DropStone*> known(seen.begin(), seen.end());
    for (int frame = 0; frame < 60; ++frame) {
        engine->step();
        for (DropStone* gem : gems(director)) {
            // insert answers false for a gem seen before, so each gem's position is checked only
            // when it first appears.
            if (!known.insert(gem).second) continue;
            // Seen in the step it was added (it has not hopped yet) or one later.
            EXPECT_LE(gem->getPosition().distance({380, 200}), 20 * 1.415f + 2);
        }
    }
    // The total is the number drawn for the first explosion alone; the second has moved the drops
    // but added none.
    EXPECT_EQ(static_cast<int>(known.size()), expected);
}

TEST_F(EnemyFactoryTest, AMiddleEnemyRollsForAPropWhereItDied)
{
    EnemyFactory* director = bare();
    Soldier group = soldier(1);
    // A chance of 100 percent takes the luck out of the roll.
    group.propChance = 100;
    director->addEnemyMiddle(&group);
    Enemy* enemy = director->getAllEnemies()[0].get();
    enemy->getSprite()->stopAllActions();
    enemy->getSprite()->setPosition(150, 350);
    director->blowupEnemy(enemy);
    ASSERT_EQ(director->getPropFactory()->getProps().size(), 1u);
    EXPECT_EQ(director->getPropFactory()->getProps()[0]->getcurPoint(), Vec2(150, 350));
}

TEST_F(EnemyFactoryTest, RemovalIgnoresWhatIsNotAnEnemy)
{
    EnemyFactory* director = bare();
    director->addEnemyLittle(0);
    // A child of the director like any enemy, but of another type: being its child must not be
    // enough to get it removed.
    Node* stranger = Node::create();
    director->addChild(stranger);
    director->removeEnemy(stranger);
    director->removeEnemy(nullptr);
    director->removeEnemyByChild(nullptr);
    EXPECT_EQ(stranger->getParent(), director);
    EXPECT_EQ(director->getAllEnemies().size(), 1u);
    // Finds the enemy through its sprite and must clear it from the common list and from the list
    // of its kind.
    director->removeEnemyByChild(director->getAllEnemies()[0]->getSprite());
    EXPECT_TRUE(director->getAllEnemies().empty());
    EXPECT_TRUE(director->getEnemyLittles().empty());
}

TEST_F(EnemyFactoryTest, TheDirectorIsReachableOnlyWhileItExists)
{
    {
        // The director is not added to a scene, so after the step below this pointer is its last
        // owner and the end of the block destroys it.
        RefPtr<EnemyFactory> director = EnemyFactory::create(BattleSetup::forStage(0));
        EXPECT_EQ(EnemyFactory::getInstance(), director.get());
        EXPECT_EQ(EnemyRoster::current(), director.get());
        director->addEnemyLittle(0);
        EXPECT_EQ(director->liveEnemyCount(), 1u);
        EXPECT_EQ(director->liveEnemySprite(0), director->getAllEnemies()[0]->getSprite());
        // An index past the last enemy gives null, so a caller can meet a roster that has shrunk.
        EXPECT_EQ(director->liveEnemySprite(1), nullptr);
        engine->step(); // the pool lets go of the new director
    }
    EXPECT_EQ(EnemyFactory::getInstance(), nullptr);
    EXPECT_EQ(EnemyRoster::current(), nullptr);
}

// A whole stage left to play itself out (only the boss is destroyed), with the craft in the line
// of fire: every group and the boss appear, the stage is won, and nothing is missing.
class WholeStageTest : public EnemyFactoryTest, public testing::WithParamInterface<int> {};

TEST_P(WholeStageTest, EveryGroupAndTheBossAppearAndTheStageIsWon)
{
    // Puts the craft low in the middle, so that bullets reach it and the check for hits below has
    // something to find.
    craft->moveTo({240, 120});
    EnemyFactory* director = start(BattleSetup::forStage(GetParam()));
    const LevelData* level = director->getLevelData();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->boss, nullptr);
    // Stage 0 adds up to 1 + 2 + 2 = 5; stage 89, the ninth of its chapter, has six groups of
    // three, which makes 18.
    std::size_t expectedMiddles = 0;
    for (const SoldierData* group : level->groups)
        expectedMiddles += static_cast<std::size_t>(group->soldier.num);

    // Held, so no later enemy can take a gone one's address.
    std::map<Enemy*, RefPtr<Enemy>> middles, littles;
    // emplace leaves an entry that exists untouched, so the same enemy can be offered every frame
    // and the size of the map is the number of different enemies seen.
    auto hold = [](std::map<Enemy*, RefPtr<Enemy>>& seen, const auto& list) {
        for (const auto& e : list)
            seen.emplace(e.get(), e.get());
    };
    int bossFrames = 0;
    for (int frame = 0; frame < 60 * 240 && !director->IsSucceed(); ++frame) {
        engine->step();
        hold(middles, director->getEnemyMiddles());
        hold(littles, director->getEnemyLittles());
        // Counts the frames with a boss present and destroys it at the 600th, which gives it ten
        // seconds to act.
        if (!director->getEnemyBosses().empty() && ++bossFrames == 60 * 10) killBosses(director);
    }
    EXPECT_TRUE(director->IsSucceed());
    EXPECT_EQ(middles.size(), expectedMiddles);
    // The counter moves past the last group once the stage has no more to send.
    EXPECT_GT(director->getGroupCounter(), level->groups.size());
    EXPECT_EQ(battle->warnings, 1);
    EXPECT_EQ(battle->bossBars, 1);
    EXPECT_GT(littles.size(), 100u);
    EXPECT_FALSE(craft->hits.empty()); // the bullets found the craft
    EXPECT_GT(craft->totalScore(), 0);
    // Something the stage could not load or find is expected to show up in the log, so a single
    // warning is enough to fail.
    EXPECT_EQ(engine->countLog(LogLevel::Warning), 0u);
    EXPECT_EQ(engine->countLog(LogLevel::Error), 0u);
}

// The two ends of the stage table: the small formations of the tutorial stage and the largest ones
// of the last chapter.
INSTANTIATE_TEST_SUITE_P(FirstAndLast, WholeStageTest, testing::Values(0, 89));

} // namespace
