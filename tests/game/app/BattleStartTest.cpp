/*
 * Follows the battle options from the command line to the scene they start. The first tests check
 * what GameCommandLine reads and, case by case, the message with which it refuses a wrong value or
 * combination. The launch tests then hand the parsed options to createBattleStartScene: a stage
 * battle is expected to arrive in LoadingScene, an endless or training battle directly in NewGame.
 * BattleStartTest::launch has to parse first and set the first scene before the application
 * starts, since the scene is built from the options.
 */
#include "game/app/AppDelegate.h"
#include "game/app/BattleStart.h"
#include "game/app/GameCommandLine.h"
#include "game/app/LoadingScene.h"
#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"
#include "game/ui/LBCLayer.h"
#include "tests/game/app/ShellFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Outcome = engine::CommandLine::Outcome;

// Puts a program name in front, since argv[0] is not an option; an empty list therefore stands for
// a start without arguments.
Outcome parse(GameCommandLine& line, std::vector<const char*> words)
{
    words.insert(words.begin(), "nebula-guard");
    return line.parse(int(words.size()), words.data());
}

TEST(BattleOptionTest, ReadsTheBattleAndItsSettings)
{
    GameCommandLine endless;
    ASSERT_EQ(parse(endless, {"--battle", "endless", "--attack", "1.5", "--score=2", "--fighter", "3"}), Outcome::Run)
        << endless.commandLine().error();
    EXPECT_EQ(endless.options().battle, "endless");
    EXPECT_FLOAT_EQ(endless.options().attack, 1.5f);
    EXPECT_FLOAT_EQ(endless.options().score, 2.0f);
    EXPECT_EQ(endless.options().fighter, 3);

    GameCommandLine stage;
    ASSERT_EQ(parse(stage, {"--battle=stage", "--stage", "89", "--png", "a.png"}), Outcome::Run)
        << stage.commandLine().error();
    EXPECT_EQ(stage.options().stage, 89);
    EXPECT_EQ(stage.options().fighter, 0);   // the current fighter stands

    GameCommandLine none;
    ASSERT_EQ(parse(none, {}), Outcome::Run);
    // Without options the battle is empty and the stage is -1, which cannot be confused with a
    // chosen stage because 0 is a valid one.
    EXPECT_EQ(none.options().battle, "");
    EXPECT_EQ(none.options().stage, -1);
}

struct Refused {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<const char*> words;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// dumping the bytes of the struct; it has to stay in the namespace of Refused.
void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class BattleOptionRefusalTest : public testing::TestWithParam<Refused> {};

TEST_P(BattleOptionRefusalTest, IsAUsageError)
{
    GameCommandLine line;
    EXPECT_EQ(parse(line, GetParam().words), Outcome::UsageError);
    EXPECT_EQ(line.commandLine().error(), GetParam().error);
}

// Three kinds of refusal: an unknown mode or an option given without the battle it belongs to, a
// number outside its range, and text that is not wholly a finite number, such as 1.5x or inf. The
// message repeats the value as typed: 1e9 stays 1e9.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleOptionRefusalTest,
    testing::Values(
        Refused{"unknownMode", {"--battle", "boss"}, "--battle takes stage, endless or training"},
        Refused{"stageOfEndless", {"--battle", "endless", "--stage", "2"},
                "--stage picks the stage of a stage battle: give --battle stage"},
        Refused{"stagePastTheLast", {"--battle", "stage", "--stage", "90"}, "--stage: 90 is out of range (0 to 89)"},
        Refused{"fighterWithoutBattle", {"--fighter", "2"}, "--fighter picks the fighter of a battle: give --battle too"},
        Refused{"fighterZero", {"--battle", "stage", "--fighter", "0"}, "--fighter: 0 is out of range (1 to 5)"},
        Refused{"fighterSix", {"--battle", "endless", "--fighter", "6"}, "--fighter: 6 is out of range (1 to 5)"},
        Refused{"attackOfTraining", {"--battle", "training", "--attack", "2"},
                "--attack is a factor of the endless battle: give --battle endless"},
        Refused{"scoreWithoutBattle", {"--score", "2"},
                "--score is a factor of the endless battle: give --battle endless"},
        Refused{"hitsOfAStage", {"--battle", "stage", "--hits", "3"},
                "--hits counts the hits of a training battle: give --battle training"},
        Refused{"hitsZero", {"--battle", "training", "--hits", "0"}, "--hits: 0 is out of range (1 to 1000000)"},
        Refused{"attackNotANumber", {"--battle", "endless", "--attack", "strong"}, "--attack: \"strong\" is not a number"},
        Refused{"attackTrailingText", {"--battle", "endless", "--attack", "1.5x"}, "--attack: \"1.5x\" is not a number"},
        Refused{"attackNotFinite", {"--battle", "endless", "--attack", "inf"}, "--attack: \"inf\" is not a number"},
        Refused{"attackZero", {"--battle", "endless", "--attack", "0"},
                "--attack: 0 is out of range (above 0, at most 100)"},
        Refused{"scoreTooLarge", {"--battle", "endless", "--score", "1e9"},
                "--score: 1e9 is out of range (above 0, at most 100)"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// The launch, as the program does it with --battle.
class BattleStartTest : public ShellFixture {
protected:
    bool launch(std::vector<const char*> words)
    {
        if (parse(line, std::move(words)) != Outcome::Run) return false;
        // The scene is made when the application asks for it, not here, so the callback reads line
        // through this and both must still exist then.
        app.setFirstScene([this] { return createBattleStartScene(line.options()); });
        if (!app.applicationDidFinishLaunching()) return false;
        engine.step();   // the fixture's scene was running: the first scene replaces it
        return true;
    }
    NewGame* battle() const { return runningLayer<NewGame>(); }

    // Declared before app and so destroyed after it: the callback given to app reads these
    // options.
    GameCommandLine line;
    AppDelegate app;
};

TEST_F(BattleStartTest, AStageBattleGoesThroughTheLoadingSceneWithTheChosenStageAndFighter)
{
    ASSERT_TRUE(launch({"--battle", "stage", "--stage", "3", "--fighter", "2"}));
    LoadingScene* loading = runningLayer<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getDestination(), ToNewGame);
    EXPECT_EQ(loading->getBattleSetup().mode, GAMETPYE_CG);
    EXPECT_EQ(loading->getBattleSetup().stage, 3);
    // The choice must reach the profile as well as the battle setup: the current level and the
    // current fighter change with it.
    EXPECT_EQ(data->getCurLevel(), 3);
    EXPECT_EQ(data->getCurFighter()->type, EFighter_Second);
}

TEST_F(BattleStartTest, AStageBattleWithoutAStageKeepsTheCurrentOne)
{
    // Level 7 is set and written before the launch, so it is in place even if starting the
    // application reads the profile again.
    data->setCurLevel(7);
    data->writeData();
    ASSERT_TRUE(launch({"--battle", "stage"}));
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
    EXPECT_EQ(data->getCurLevel(), 7);
}

TEST_F(BattleStartTest, EndlessAndTrainingStartAtOnceWithTheirFactorsAndHits)
{
    ASSERT_TRUE(launch({"--battle", "endless", "--attack", "1.5", "--score", "2", "--fighter", "4"}));
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(battle()->getMode(), GAMETPYE_WJ);
    // Both factors have to arrive at the fighter itself, each in its own place; the differing
    // values 1.5 and 2 would show a mix-up.
    EXPECT_FLOAT_EQ(battle()->getFighter()->getAttackFactor(), 1.5f);
    EXPECT_FLOAT_EQ(battle()->getFighter()->getScoreFactor(), 2.0f);
    EXPECT_EQ(battle()->getFighter()->getType(), EFighter_Forth);
}

TEST_F(BattleStartTest, TrainingTakesTheGivenHitsOrTheTrainingGroundsOwn)
{
    // 0 stands for leaving --hits out, as the option itself accepts no less than 1; the fighter's
    // life is then expected to be LBCLayer::kBaseHits, and otherwise the 3 given.
    for (int hits : {3, 0}) {
        SCOPED_TRACE(hits);
        GameCommandLine options;
        std::vector<const char*> words = {"nebula-guard", "--battle", "training"};
        // words keeps a pointer into this string, so it must outlive the parse call below.
        const std::string count = std::to_string(hits);
        if (hits) words.insert(words.end(), {"--hits", count.c_str()});
        ASSERT_EQ(options.parse(int(words.size()), words.data()), Outcome::Run);
        // Runs the scene directly instead of through launch, so that both passes fit in one test,
        // the second scene replacing the first.
        engine.runScene(createBattleStartScene(options.options()));
        engine.step();
        ASSERT_NE(battle(), nullptr);
        EXPECT_EQ(battle()->getMode(), GAMETPYE_LBC);
        EXPECT_TRUE(battle()->getFighter()->isAttackedTimesMode());
        EXPECT_EQ(battle()->getFighter()->getLife(), hits ? hits : LBCLayer::kBaseHits);
    }
}

} // namespace
