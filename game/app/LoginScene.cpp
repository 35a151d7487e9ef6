/*
 * Plays the title screen's intro while the menu's pictures load, then opens the next screen.
 * init() starts the intro, and also the loading if the pack for the next screen is in; otherwise
 * update() starts it later. The intro reports its end through a callback and the loads through a
 * counter, and update() moves on when both are done. A new player goes to the comic, others to the
 * main menu.
 */
#include "game/app/LoginScene.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/AssetPacks.h"
#include "game/app/PosterScene.h"
#include "game/support/SceneFlow.h"
#include "game/data/GameConfigData.h"

const char* const LoginScene::kPictures[kPictureCount] = {
    "UI/zjm_bg.png",    "UI/zjm_cg.png",  "UI/zjm_dandb.png", "UI/zjm_gem.png",  "UI/zjm_jj1.png",
    "UI/zjm_jj2.png",   "UI/zjm_jj3.png", "UI/zjm_jj4.png",   "UI/zjm_jj5.png",  "UI/zjm_lb.png",
    "UI/zjm_lbc.png",   "UI/zjm_qh.png",  "UI/zjm_rw.png",    "UI/zjm_setup.png", "UI/zjm_sl.png",
    "UI/zjm_star.png",  "UI/zjm_wj.png",  "UI/zjm_wzz.png",   "UI/zjm_xb.png",   "UI/zjm_xy.png",
    "UI/zjm_xyc.png",   "UI/zjm_xz.png",  "UI/zjm_yk.png",    "UI/zjm_zb.png",
};

engine::Scene* LoginScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (LoginScene* layer = create()) scene->addChild(layer);
    return scene;
}

LoginScene* LoginScene::create() { return engine::createAutoreleased<LoginScene>(); }

bool LoginScene::init()
{
    if (!Layer::init()) return false;
    _root = engine::LayoutReader::createNode(kLayout);
    addChild(_root);
    engine::Timeline* intro = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(intro);
    // Plays the first part of the timeline once, without looping, so that its last frame can hand
    // over to the idle part.
    intro->gotoFrameAndPlay(0, kIntroEnd, false);
    intro->setLastFrameCallFunc([this] { introFinished(); });

    _texturesTotal = kPictureCount;
    *_loaded = 0;
    _menuLoading = AssetPacks::isIn(nextPack());
    if (_menuLoading) LoadingMain();
    scheduleUpdate();
    return true;
}

const char* LoginScene::nextPack()
{
    // A new player sees the comic first, which waits for the rest of the menus itself.
    return GameConfigData::sharedGameConfigData()->getNewHandStep() == -1 ? AssetPacks::kComic : AssetPacks::kMenus;
}

void LoginScene::introFinished()
{
    _introFinished = true;
    // The intro is taken off before a second timeline of the same layout starts, so that the two
    // do not drive the same nodes together.
    _root->stopAllActions();
    engine::Timeline* idle = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(idle);
    // The idle part loops, which keeps the screen moving however long the pictures take.
    idle->gotoFrameAndPlay(kIntroEnd, kIdleEnd, true);
}

void LoginScene::LoadingMain()
{
    // The callback captures the counter and not the scene, so a finished load touches nothing else
    // of it.
    for (const char* picture : kPictures)
        engine::TextureCache::getInstance().addImageAsync(picture, [loaded = _loaded](engine::Texture*) { ++*loaded; });
}

void LoginScene::LoadingCallback() { ++*_loaded; }

void LoginScene::update(float)
{
    // The menu's pictures are read once the next screen's pack is in (at once, but on a page still
    // loading).
    if (!_menuLoading && AssetPacks::isIn(nextPack())) {
        _menuLoading = true;
        LoadingMain();
    }
    // The conditions can come true in any order: pictures that are ready early wait for the intro,
    // and a finished intro idles until the last picture is counted.
    if (!_introFinished || !_menuLoading || *_loaded < _texturesTotal) return;
    unscheduleUpdate();
    // This must stay the same test as in nextPack(). If the two differed, the scene would wait for
    // one screen's pack and then open the other.
    if (GameConfigData::sharedGameConfigData()->getNewHandStep() == -1)
        engine::Director::getInstance()->replaceScene(PosterScene::createScene());
    else
        SceneFlow::replaceWith(FlowScreen::MainMenu);
}
