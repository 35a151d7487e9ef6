/*
 * Plays the comic's timeline once, holds its last picture, then hands over to the main menu. The
 * timeline's end schedules toMainScene, which either leaves or, while the menus' pack is not in,
 * turns on a per-frame update that looks for the pack and then calls toMainScene again.
 */
#include "game/app/PosterScene.h"

#include "game/app/AssetPacks.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "game/support/SceneFlow.h"
#include "game/data/GameConfigData.h"

engine::Scene* PosterScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (PosterScene* layer = create()) scene->addChild(layer);
    return scene;
}

PosterScene* PosterScene::create() { return engine::createAutoreleased<PosterScene>(); }

bool PosterScene::init()
{
    if (!Layer::init()) return false;
    _root = engine::LayoutReader::createNode(kLayout);
    addChild(_root);
    engine::Timeline* comic = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(comic);
    comic->gotoFrameAndPlay(0, kLastFrame, false);
    comic->setLastFrameCallFunc([this] { scheduleOnce(&PosterScene::toMainScene, kHoldSeconds); });
    return true;
}

void PosterScene::toMainScene(float)
{
    // On a page still loading, the main menu's pack may not be in yet: the comic's last picture
    // stays until it is.
    if (!AssetPacks::isIn(AssetPacks::kMenus)) {
        scheduleUpdate();
        return;
    }
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // Set before writeData, so that the save already holds step 0 when the menu opens.
    data->setNewHandStep(0);
    data->writeData();
    SceneFlow::replaceWith(FlowScreen::MainMenu);
}

void PosterScene::update(float)
{
    if (!AssetPacks::isIn(AssetPacks::kMenus)) return;
    // Stops the polling first; the pack is in by now, so toMainScene goes straight on.
    unscheduleUpdate();
    toMainScene(0);
}
