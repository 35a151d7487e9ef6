#include "game/app/PosterScene.h"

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
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    data->setNewHandStep(0);
    data->writeData();
    SceneFlow::replaceWith(FlowScreen::MainMenu);
}
