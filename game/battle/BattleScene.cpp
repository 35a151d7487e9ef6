#include "game/battle/BattleScene.h"

#include "game/battle/BattleControls.h"
#include "game/battle/NewGame.h"
#include "game/data/GameConfigData.h"

#include "engine/scene/Scene.h"

engine::Scene* createBattleScene(const BattleSetup& setup)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    data->setCurLevel(setup.stage);
    BattleSetup held = setup;
    held.stage = data->getCurStage();

    engine::Scene* scene = engine::Scene::create();
    if (NewGame* battle = NewGame::create(held)) scene->addChild(battle, 0, NewGame::kTag);
    scene->addChild(BattleControls::create(), 0, BattleControls::kTag);
    return scene;
}
