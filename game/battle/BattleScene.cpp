/*
 * Builds the scene a battle runs in, and lists or loads ahead the pictures it will need.
 */
#include "game/battle/BattleScene.h"

#include "game/battle/BattleControls.h"
#include "game/battle/NewGame.h"
#include "game/data/GameConfigData.h"
#include "game/enemy/EnemyFactory.h"
#include "game/widgets/AWardItem.h"

#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

engine::Scene* createBattleScene(const BattleSetup& setup)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    data->setCurLevel(setup.stage);
    BattleSetup held = setup;
    // Read back from the store, which limits the stage, so both agree: asked for 95, the store
    // keeps 90 and the battle gets 90.
    held.stage = data->getCurStage();

    engine::Scene* scene = engine::Scene::create();
    if (NewGame* battle = NewGame::create(held)) scene->addChild(battle, 0, NewGame::kTag);
    // Added after the battle, which stays the first child; the web page's queries look for it
    // there.
    scene->addChild(BattleControls::create(), 0, BattleControls::kTag);
    return scene;
}

std::vector<std::string> battlePictures(const BattleSetup& setup)
{
    std::vector<std::string> pictures = EnemyFactory::picturesFor(setup);
    pictures.insert(pictures.end(), std::begin(EAWard_Item_File_str), std::end(EAWard_Item_File_str));
    return pictures;
}

std::size_t loadBattlePictures(const BattleSetup& setup)
{
    std::size_t loaded = 0;
    // The file check comes first, so addImage is not asked for a missing file; a picture that
    // fails to load is not counted.
    for (const std::string& file : battlePictures(setup))
        if (engine::FileUtils::getInstance().isFileExist(file) && engine::TextureCache::getInstance().addImage(file)) ++loaded;
    return loaded;
}
