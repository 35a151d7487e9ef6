// The words for battle modes and pilots, as the command lines and the replay files read them.
#include "game/sim/BattleNames.h"
#include "game/sim/BattleRunner.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleNames, EveryModeAndPilotReadsBackFromItsName)
{
    for (GAMETPYE mode : {GAMETPYE_CG, GAMETPYE_WJ, GAMETPYE_LBC}) {
        GAMETPYE back = mode == GAMETPYE_CG ? GAMETPYE_WJ : GAMETPYE_CG;
        EXPECT_TRUE(readModeName(modeName(mode), back)) << modeName(mode);
        EXPECT_EQ(back, mode) << modeName(mode);
    }
    for (PilotKind pilot : {PilotKind::Auto, PilotKind::Idle, PilotKind::Invincible, PilotKind::Human}) {
        PilotKind back = pilot == PilotKind::Auto ? PilotKind::Idle : PilotKind::Auto;
        EXPECT_TRUE(readPilotName(pilotName(pilot), back)) << pilotName(pilot);
        EXPECT_EQ(back, pilot) << pilotName(pilot);
    }
    // The words stored in replay files and printed in the simulator's JSON.
    EXPECT_STREQ(modeName(GAMETPYE_LBC), "training");
    EXPECT_STREQ(pilotName(PilotKind::Invincible), "invincible");
    EXPECT_EQ(modeNameList(), "stage, endless or training");
    EXPECT_EQ(pilotNameList(), "auto, idle, invincible or human");
}

TEST(BattleNames, OtherWordsAreRefusedAndLeaveTheValue)
{
    for (const char* word : {"", "Stage", "stage ", "arcade", "0", "endlessly", "auto\n", "AUTO", "none"}) {
        GAMETPYE mode = GAMETPYE_WJ;
        PilotKind pilot = PilotKind::Idle;
        EXPECT_FALSE(readModeName(word, mode)) << '"' << word << '"';
        EXPECT_FALSE(readPilotName(word, pilot)) << '"' << word << '"';
        EXPECT_EQ(mode, GAMETPYE_WJ);
        EXPECT_EQ(pilot, PilotKind::Idle);
    }
}

} // namespace
