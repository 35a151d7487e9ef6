/*
 * Puts the shared profile into a known state and wraps layers in scenes for the gallery's shots.
 * The two halves meet only in that profile: a shot's state is set first, then its screen is
 * created and handed to a scene builder. The builders accept a null layer and return the scene
 * without it.
 */
#include "tools/screens/Gallery.h"

#include "engine/media/Sprite.h"
#include "engine/scene/Scene.h"
#include "game/data/CalendarRecords.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/widgets/TopLayer.h"

namespace gallery {

GameConfigData* profile() { return GameConfigData::sharedGameConfigData(); }

void seasoned()
{
    GameConfigData* data = profile();
    // Adds the difference, so the balance ends at the same amount wherever it started.
    data->addCoin(123456 - data->getCurCoin());
    data->addDiamond(880 - data->getDiamond());
    data->addCurPS(64 - data->getCurPS(), false);
    data->setNewHandStep(2);
    // At the top level: the stage-clear shots show the screen, not the level-up popup over it.
    data->getCurFighter()->mCurLevel = Fighter_LEVEL_MAX[data->getCurFighter()->type];
}

void newcomer() { profile()->setNewHandStep(0); }

void signedInToday()
{
    // Comes first to give the base state; the sign-in records then go on top.
    seasoned();
    GameConfigData* data = profile();
    Daily today{GameConfigData::getSystemMonth(), GameConfigData::getSystemDay(), 3};
    data->setNovDaily(&today);
    data->setCycDaily(&today);
}

engine::Scene* alone(engine::Node* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

engine::Scene* overMenu(engine::Node* popup)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* bg = engine::Sprite::create("UI/zjm_bg.png");
    bg->setPosition(240, 400);
    scene->addChild(bg);
    scene->addChild(TopLayer::create(), 10, TopLayer::kTag);
    // Null leaves just the background and top bar, which is the toplayer_top_bar shot.
    if (popup) scene->addChild(popup, 99);
    return scene;
}

engine::Scene* overBattle(engine::Node* banner)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* bg = engine::Sprite::create("bg/hxzd_bg2.jpg");
    bg->setAnchorPoint({0, 0});
    scene->addChild(bg);
    if (banner) scene->addChild(banner, 99);
    return scene;
}

} // namespace gallery
