/*
 * Turns the battle options into the program's first scene, storing the chosen fighter or stage
 * before the scene is created.
 */
#include "game/app/BattleStart.h"

#include "game/app/GameCommandLine.h"
#include "game/app/LoadingScene.h"
#include "game/battle/NewGame.h"
#include "game/data/GameConfigData.h"
#include "game/ui/LBCLayer.h"

engine::Scene* createBattleStartScene(const GameOptions& options)
{
    if (options.battle.empty()) return nullptr;
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The option counts fighters from 1, the data store from 0: --fighter 3 stores 2, and 0 stores
    // nothing.
    if (options.fighter > 0) data->setCurFighter(options.fighter - 1);
    if (options.battle == "endless") return NewGame::createScene(GAMETPYE_WJ, options.attack, options.score, 0);
    if (options.battle == "training")
        return NewGame::createScene(GAMETPYE_LBC, 1.0f, 1.0f, options.hits > 0 ? options.hits : LBCLayer::kBaseHits);
    if (options.stage >= 0) data->setCurLevel(options.stage);
    return LoadingScene::createScene(ToNewGame);
}
