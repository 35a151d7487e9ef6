/*
 * Turns the parsed command line into the first scene of a run that starts in a battle. The options
 * become a BattleSetup, whose mode then decides between opening the battle directly and passing
 * through the loading scene.
 */
#include "game/app/BattleStart.h"

#include "game/app/GameCommandLine.h"
#include "game/app/LoadingScene.h"
#include "game/battle/BattleScene.h"
#include "game/data/GameConfigData.h"
#include "game/sim/BattleNames.h"
#include "game/ui/LBCLayer.h"

BattleSetup battleSetupOf(const GameOptions& options)
{
    const int current = GameConfigData::sharedGameConfigData()->getCurLevel();
    GAMETPYE mode = GAMETPYE_CG;
    readModeName(options.battle, mode);   // the command line took only a mode's name
    if (mode == GAMETPYE_WJ) return BattleSetup::endless(current, options.attack, options.score);
    if (mode == GAMETPYE_LBC)
        return BattleSetup::training(current, options.hits > 0 ? options.hits : LBCLayer::kBaseHits);
    // Stage 0 is a real choice, so the test is for 0 or more and -1 means not chosen.
    return BattleSetup::forStage(options.stage >= 0 ? options.stage : current);
}

engine::Scene* createBattleStartScene(const GameOptions& options)
{
    if (options.battle.empty()) return nullptr;
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The option counts fighters from 1 and the data store from 0, so --fighter 3 selects number
    // 2.
    if (options.fighter > 0) data->setCurFighter(options.fighter - 1);
    const BattleSetup setup = battleSetupOf(options);
    if (setup.mode != GAMETPYE_CG) return createBattleScene(setup);
    // The stage is current from the start, as the stage map makes it before the preparation.
    data->setCurLevel(setup.stage);
    return LoadingScene::createScene(setup);
}
