// Whole simulated battles through the game's own scenes, as battle-sim plays them.
#include "game/sim/BattleRunner.h"

#include "game/data/GameConfigData.h"
#include "game/data/LevelData.h"
#include "game/sim/Autopilot.h"
#include "game/sim/BattleView.h"

#include "engine/platform/FileUtils.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture that gives each test its own headless engine and runner, with asset lookups pointed at
// the asset root. After a run, events holds the JSON lines of that run alone.
class BattleRunnerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // An unset variable and an empty one are treated alike: both fall back to the root fixed
        // at build time.
        const char* root = std::getenv("NG_ASSET_ROOT");
        if (!root || !*root) root = NG_ASSET_ROOT_DEFAULT;
        // The search paths live in a process-wide singleton, so they are kept here and put back in
        // TearDown; otherwise tests that run later in the same process would inherit this root.
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({root});
        engine = std::make_unique<engine::HeadlessEngine>();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, so the engine is gone before its search paths change. The
        // runner is a plain member and outlives the engine until the fixture itself is destroyed.
        engine.reset();
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    }

    // Runs `plan`, keeping its events (by name, in order).
    BattleResult run(const BattlePlan& plan, BattleInputSource* input = nullptr)
    {
        // A test that compares two runs has to copy events before the second one, because the
        // first log is dropped here.
        events.clear();
        return runner.run(plan, input, [this](const JsonObject& e) { events.push_back(e.str()); });
    }
    int countEvents(const std::string& name) const
    {
        int n = 0;
        // The match includes the closing quote, so a name does not also count longer names that
        // begin with it. It relies on the JSON having no space after the colon. Each match adds
        // one, since the comparison yields a bool.
        for (const std::string& e : events) n += e.find("\"event\":\"" + name + "\"") != std::string::npos;
        return n;
    }

    std::unique_ptr<engine::HeadlessEngine> engine;
    BattleRunner runner;
    std::vector<std::string> events;
    std::vector<std::string> savedPaths;
};

// Counts what the pilot was shown, and flies as the autopilot does.
class WatchingPilot : public BattleInputSource {
public:
    FrameInput nextFrame(long frame, const BattleView& view) override
    {
        if (view.battleShown) ++framesShown;
        if (!view.enemies.empty()) sawEnemies = true;
        if (!view.enemyBullets.empty()) sawBullets = true;
        return pilot.nextFrame(frame, view);
    }
    // The clock starts at kDefaultNow rather than at a plan's own time, so this pilot suits plans
    // that leave now alone.
    Autopilot pilot{Autopilot::Style::Auto, BattlePlan::kDefaultNow};
    long framesShown = 0;
    bool sawEnemies = false, sawBullets = false;
};

// Flies with the pruned search while a twin with the plain one watches the same screens; counts
// the frames on which the two would have touched differently.
class TwinPilots : public BattleInputSource {
public:
    // Both pilots come from the same plan, so they start out alike and the search setting is the
    // one thing that sets them apart.
    explicit TwinPilots(const BattlePlan& plan) : pruned(makePilot(plan)), plain(makePilot(plan))
    {
        plain.setSearch(Autopilot::Search::Plain);
    }
    // Both pilots are asked on each frame, so what they remember advances over the same views.
    // Only the pruned pilot's input is returned and flown; the plain one's is just compared.
    FrameInput nextFrame(long frame, const BattleView& view) override
    {
        FrameInput a = pruned.nextFrame(frame, view);
        const FrameInput b = plain.nextFrame(frame, view);
        // Comparing the sizes first keeps the loop below within both lists. The soonestTouch
        // values are compared as well, so a disagreement between the searches shows even when the
        // touches happen to match.
        bool same = a.touches.size() == b.touches.size() && pruned.soonestTouch() == plain.soonestTouch();
        for (std::size_t i = 0; same && i < a.touches.size(); ++i)
            same = a.touches[i].phase == b.touches[i].phase && a.touches[i].id == b.touches[i].id &&
                   a.touches[i].point == b.touches[i].point;
        // The counter goes up on each mismatch, but the frame is stored on the first alone:
        // mismatches on frames 40 and 55 leave differing at 2 and firstDifference at 40.
        if (!same && differing++ == 0) firstDifference = frame;
        // Counts the frames in live play, so the test can tell real agreement from a battle that
        // hardly ran.
        if (view.battleShown && view.running) ++decisions;
        return a;
    }
    Autopilot pruned, plain;
    // A firstDifference of -1 means the two have not differed.
    long decisions = 0, differing = 0, firstDifference = -1;
};

} // namespace

TEST_F(BattleRunnerTest, StageZeroIsWonThroughTheStageClearScreenWhichPaysTheStage)
{
    BattlePlan plan;
    WatchingPilot pilot;
    const BattleResult r = run(plan, &pilot);
    ASSERT_TRUE(r.started()) << r.error;
    EXPECT_EQ(r.result, "victory");
    EXPECT_EQ(r.stars, 3) << "the autopilot keeps a new craft unhurt on the first stage";
    EXPECT_GT(r.score, 0);
    EXPECT_TRUE(pilot.sawEnemies && pilot.sawBullets) << "the pilot sees what the screen shows";
    // Three stars pay at least the stage's listed coins and experience.
    const LevelData* level = GameConfigData::sharedGameConfigData()->getLevelDataByLevel(0);
    ASSERT_NE(level, nullptr);
    // A lower bound rather than an equality, as the payment may exceed the listed amount.
    EXPECT_GE(r.paid.coin, level->coin);
    EXPECT_GE(r.paid.exp, level->exp);
    EXPECT_GT(r.paid.coin, 0);
    EXPECT_EQ(r.tally.spawned.boss, 1);
    EXPECT_EQ(r.tally.destroyed.boss, 1);

    // The event log agrees with the counts and is framed by the start and the victory.
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events.front().find("\"event\":\"battle_start\""), std::string::npos);
    EXPECT_NE(events.back().find("\"event\":\"victory\""), std::string::npos);
    EXPECT_EQ(countEvents("enemy_destroyed"),
              r.tally.destroyed.little + r.tally.destroyed.middle + r.tally.destroyed.boss);
    EXPECT_EQ(countEvents("little_spawned"), r.tally.spawned.little);
    EXPECT_EQ(countEvents("boss_warning"), 1);
    EXPECT_EQ(countEvents("gem_collected"), r.tally.gems);
    EXPECT_EQ(countEvents("prop_collected"), r.tally.props);
    EXPECT_EQ(countEvents("fighter_hit"), r.tally.hits);
    // Frames are numbered from zero, so a battle of 3600 frames logs its victory on frame 3599.
    EXPECT_NE(events.back().find("\"frame\":" + std::to_string(r.frames - 1)), std::string::npos);
}

TEST_F(BattleRunnerTest, SamePlanSameBattleAndTheClockChangesIt)
{
    BattlePlan plan;
    plan.stage = 3;
    const std::string first = resultJson(run(plan)).str();
    // A copy, because the next run clears events.
    const std::vector<std::string> firstEvents = events;
    EXPECT_EQ(resultJson(run(plan)).str(), first);
    EXPECT_EQ(events, firstEvents);
    plan.now += 12345;
    EXPECT_NE(resultJson(run(plan)).str(), first) << "the wave director's random numbers follow the wall clock";
}

// A sweep runs many battles in one process: what one run left in the data store, even what the
// save file does not carry (the stage records, a chest's earned mark), never reaches the next.
TEST_F(BattleRunnerTest, NothingAnEarlierRunLeftInTheStoreReachesTheNext)
{
    BattlePlan plan;
    const BattleResult first = run(plan);
    ASSERT_EQ(first.result, "victory");
    const std::vector<std::string> firstEvents = events;
    GameConfigData* store = GameConfigData::sharedGameConfigData();
    // Marks the store with values the second run would show if they survived: a stage 0 payment of
    // one coin and a chest already earned.
    store->getLevelDataByLevel(0)->coin = 1;
    store->getGKBaoXiang(0)->state = GKBaoXiang::Earned;
    const BattleResult again = run(plan);
    EXPECT_EQ(events, firstEvents);
    EXPECT_EQ(again.score, first.score);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.paid.coin, first.paid.coin);
    EXPECT_EQ(again.paid.exp, first.paid.exp);
    // The second run itself must have reset the chest, since nothing else touched it after it was
    // marked.
    EXPECT_EQ(store->getGKBaoXiang(0)->state, GKBaoXiang::NotEarned);
}

TEST_F(BattleRunnerTest, PilotsAndModesEndAsTheyShould)
{
    struct Case {
        const char* name;
        GAMETPYE mode;
        PilotKind pilot;
        int hits;
        double minutes;
        const char* result;
    } cases[] = {
        {"an idle craft on a hard stage is shot down", GAMETPYE_CG, PilotKind::Idle, 0, 5.0, "defeat"},
        {"an invincible endless craft runs to the timeout", GAMETPYE_WJ, PilotKind::Invincible, 0, 2.0, "timeout"},
        {"training ends with the last allowed hit", GAMETPYE_LBC, PilotKind::Idle, 3, 10.0, "defeat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePlan plan;
        plan.mode = c.mode;
        // The stage number matters to the stage mode here; the other two modes are given 0.
        plan.stage = c.mode == GAMETPYE_CG ? 20 : 0;
        plan.pilot = c.pilot;
        plan.hits = c.hits;
        plan.maxMinutes = c.minutes;
        const BattleResult r = run(plan);
        ASSERT_TRUE(r.started()) << r.error;
        EXPECT_EQ(r.result, c.result);
        if (c.pilot == PilotKind::Invincible) {
            EXPECT_EQ(r.tally.hits, 0);
            // Simulated time runs at 60 frames a second, so the 2.0 minutes of this case must end
            // at exactly 7200 frames.
            EXPECT_EQ(r.frames, static_cast<long>(c.minutes * 3600));
            EXPECT_GE(r.waves, 2) << "the wave rewards were confirmed and the next stage came";
            EXPECT_GE(countEvents("wave_reward"), 1);
        }
        if (c.mode == GAMETPYE_LBC) {
            // Training stops on the hit that uses up the allowance, so the tally equals the 3 hits
            // given, neither more nor less.
            EXPECT_EQ(r.tally.hits, c.hits);
        }
        // Wrapped in a std::string to compare the text; two const char pointers would compare
        // addresses.
        if (std::string(c.result) == "defeat") {
            EXPECT_EQ(countEvents("defeat"), 1);
        }
    }
}

TEST_F(BattleRunnerTest, ABattleThatCannotStartIsReportedAndNotScored)
{
    // Stages count from 0, so kLevelCount is itself the first number out of range, which the
    // expected "no stage 90" confirms.
    struct Case {
        const char* name;
        int stage;
        CraftProgress craft;
        const char* says;
    } cases[] = {
        {"stage past the last", GameConfigData::kLevelCount, {}, "no stage 90"},
        {"negative stage", -1, {}, "no stage -1"},
        {"level above the fighter's top", 0, {0, 31, -1, -1, -1, -1, -1}, "no level 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePlan plan;
        plan.stage = c.stage;
        plan.craft = c.craft;
        const BattleResult r = run(plan);
        EXPECT_FALSE(r.started());
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        const std::string json = resultJson(r).str();
        EXPECT_NE(json.find("\"error\":"), std::string::npos);
        // A refused battle must leave out the result key altogether, so a reader of the JSON
        // cannot take it for a defeat.
        EXPECT_EQ(json.find("\"result\""), std::string::npos) << json;
        // The refusal comes before anything is logged, even battle_start.
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(BattleRunnerTest, TheCraftIsAssembledFromTheGivenProgressAndTheSaveIsNeverWritten)
{
    BattlePlan plan;
    // 0.05 minutes is 180 frames: enough to assemble the craft and end in a timeout, which is all
    // this test needs.
    plan.maxMinutes = 0.05;
    const BattleResult base = run(plan);
    // The first two numbers are the type and level and the last is the star, as the checks below
    // read them back.
    plan.craft = {3, 20, 5, 5, 5, 5, 2};
    const BattleResult strong = run(plan);
    ASSERT_TRUE(base.started() && strong.started());
    EXPECT_EQ(strong.craft.type, 3);
    EXPECT_EQ(strong.craft.level, 20);
    EXPECT_EQ(strong.craft.star, 2);
    EXPECT_GT(strong.craft.mainAttack, base.craft.mainAttack);
    EXPECT_GT(strong.craft.life, base.craft.life);
    EXPECT_EQ(strong.result, "timeout");
    EXPECT_NE(GameConfigData::sharedGameConfigData()->getSaveFilePath().find("battle-sim-"), std::string::npos)
        << "a simulated battle saves into a scratch folder of its own";
}

TEST_F(BattleRunnerTest, TheSkillButtonsAreTappedFromTheSaveFilesCharges)
{
    // A separate store, used just to build a save document with two charges of each skill; the
    // runner receives the text, not this object.
    GameConfigData player;
    player.addSecKill(2);
    player.addInvincibility(2);
    ASSERT_TRUE(runner.setProfile(player.buildSaveDocument()));
    BattlePlan plan;
    const BattleResult r = run(plan);
    ASSERT_TRUE(r.started()) << r.error;
    EXPECT_EQ(countEvents("skill_used"), r.tally.skills);
    bool instantKill = false;
    for (const std::string& e : events) instantKill |= e.find("\"kind\":\"secKill\"") != std::string::npos;
    EXPECT_TRUE(instantKill) << "the boss was shown with charges left";
    // Text that does not parse as a save is reported by the return value.
    EXPECT_FALSE(runner.setProfile("not a save file"));
}

TEST_F(BattleRunnerTest, ThePrunedSearchFliesAsThePlainOneThroughRealBattles)
{
    // A crowded stage and an endless battle, by the sharp pilot and by the casual one.
    for (PilotKind pilot : {PilotKind::Auto, PilotKind::Human})
        for (const BattleSetup& setup : {BattleSetup::forStage(17), BattleSetup::endless(20, 1.0f, 1.0f)}) {
            SCOPED_TRACE(testing::Message() << "mode " << setup.mode << ", human " << (pilot == PilotKind::Human));
            BattlePlan plan(setup);
            // Set before TwinPilots is built, because its constructor makes both pilots from the
            // plan as it stands then.
            plan.pilot = pilot;
            plan.maxMinutes = 1.0;
            TwinPilots twins(plan);
            const BattleResult r = run(plan, &twins);
            ASSERT_TRUE(r.started()) << r.error;
            // Guards the check below against passing emptily: one minute allows up to 3600 frames,
            // and more than 500 must have been live play.
            EXPECT_GT(twins.decisions, 500);
            EXPECT_EQ(twins.differing, 0) << "first on frame " << twins.firstDifference;
        }
}
