// The pause overlay with its countdown, and the boss warning, over a running battle.
#include "tests/game/battle/BattleFixture.h"

#include "game/battle/BossComing.h"
#include "game/battle/GamePause.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/text/LabelBMFont.h"

#include <algorithm>

namespace {

bool played(const engine::RecordingAudioBackend& audio, const std::string& file)
{
    // The list is held in a local so that begin() and end() belong to the same vector. It keeps
    // what was played since the last clear(), so a caller that wants one event must clear first.
    const std::vector<std::string> effects = audio.playedEffects();
    return std::find(effects.begin(), effects.end(), file) != effects.end();
}

} // namespace

using Overlays = BattleFixture;

TEST_F(Overlays, TheBattleScreenAndItsOverlaysFindEveryWidgetTheyUse)
{
    NewGame* game = start();
    ASSERT_NE(game, nullptr);
    game->pressPause();
    game->showBossWarning(nullptr);
    engine->step(2);
    for (const std::string& line : missingWidgets()) ADD_FAILURE() << line;
}

// Frames are counted from the second tap's return, 60 to a second. The menu still shows at frame
// 60, "3" is up at 61, "2" at 121 and "1" at 181. The battle still waits at frame 240 and runs at
// 241.
TEST_F(Overlays, ContinueCountsThreeTwoOneAndResumesFourSecondsAfterTheTap)
{
    NewGame* game = start();
    engine->step(1);
    ASSERT_TRUE(engine->tapNode("hxzd_zt"));
    GamePause* pause = onTop<GamePause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(game->isRunning());
    // The tile's height stands in for the battle's progress: it must be unchanged while paused and
    // lower again two frames after the battle resumes.
    const float scrolled = game->getBackgroundTile(0)->getPositionY();

    ASSERT_TRUE(engine->tapNode("ztjm_jiXYX"));
    ASSERT_TRUE(engine->tapNode("ztjm_jiXYX"));   // a second tap starts no second countdown
    engine::LabelBMFont* label = pause->getCountdownLabel();
    engine->step(60);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(pause->getLayoutRoot()->isVisible());
    for (const char* shown : {"3", "2", "1"}) {
        engine->step(shown[0] == '3' ? 1 : 60);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getString(), shown);
        EXPECT_FALSE(pause->getLayoutRoot()->isVisible());
        EXPECT_FALSE(game->isRunning());
    }
    // The hidden menu cannot be tapped any more: back would leave the battle.
    engine->tapNode("back_all");
    // The tap's own result is ignored. What counts is that the countdown goes on and that battle()
    // is still this game at the end.
    engine->step(59);
    EXPECT_FALSE(game->isRunning());
    EXPECT_EQ(game->getBackgroundTile(0)->getPositionY(), scrolled) << "the background stood still";
    engine->step(1);
    EXPECT_TRUE(game->isRunning());
    EXPECT_EQ(onTop<GamePause>(), nullptr);
    EXPECT_EQ(battle(), game);
    engine->step(2);
    EXPECT_LT(game->getBackgroundTile(0)->getPositionY(), scrolled);
}

TEST_F(Overlays, BackAndReplayLeaveTheBattleInEveryMode)
{
    const struct {
        GAMETPYE mode;
        const char* button;
        const char* screen;
    } cases[] = {
        {GAMETPYE_CG, "back_all", "StageMap"},
        {GAMETPYE_WJ, "back_all", "StageMap"},
        {GAMETPYE_LBC, "back_all", "StageMap"},
        {GAMETPYE_CG, "an_chongW", "StagePreparation"},
        {GAMETPYE_WJ, "an_chongW", "StagePreparation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " in mode " + std::to_string(c.mode));
        // Each case needs a battle of its own, because the button tapped in the case before has
        // left the last one.
        start({c.mode, 0, 1.0f, 1.0f, 5});
        engine->step(1);
        battle()->pressPause();
        ASSERT_TRUE(engine->tapNode(c.button));
        engine->step(1);
        EXPECT_EQ(screen(), c.screen);
    }
}

TEST_F(Overlays, TheBossWarningLastsThreeSecondsWithOrWithoutItsSiren)
{
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "sound effects on" : "sound effects off");
        data->setEffectEnable(effects);
        NewGame* game = start();
        // Without this, the siren from the first pass would still be in the recording and fail the
        // pass with effects off.
        engine->audio().clear();
        int done = 0;
        game->showBossWarning([&] { ++done; });
        ASSERT_NE(onTop<BossComing>(), nullptr);
        EXPECT_EQ(onTop<BossComing>()->getLocalZOrder(), 99);
        EXPECT_EQ(played(engine->audio(), BossComing::kSound), effects);
        // The two steps bracket the end: nothing is done at 2.95 s, and at 3.05 s the callback has
        // run exactly once and the overlay is gone. With effects off no siren plays, so the length
        // cannot hang on the sound.
        engine->stepSeconds(2.95f);
        EXPECT_EQ(done, 0);
        EXPECT_NE(onTop<BossComing>(), nullptr);
        engine->stepSeconds(0.1f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(onTop<BossComing>(), nullptr);
    }
}
