/*
 * Shows a progress screen while pictures load in the background, then goes on to a battle, the
 * stage map or a callback. The init forms differ in destination and pictures and meet in setUp(),
 * which builds the screen and starts the loading if the battle packs are in. From then on update()
 * starts a loading that had to wait, moves the bar, and calls leave() once the time, the packs and
 * the pictures are all done. Finished loads report through a shared counter that update() reads.
 */
#include "game/app/LoadingScene.h"

#include "game/app/AssetPacks.h"

#include "engine/layout/LayoutReader.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/Random.h"
#include "game/support/SceneFlow.h"
#include "game/battle/BattleScene.h"
#include "game/data/GameConfigData.h"

#include <algorithm>
#include <cstdio>

namespace {

engine::Scene* wrap(engine::Layer* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

void addPicture(engine::Node* parent, const char* format, int number, float x, float y)
{
    char file[64];
    std::snprintf(file, sizeof file, format, number);
    // If the sprite cannot be created, the screen goes on without that picture.
    if (engine::Sprite* picture = engine::Sprite::create(file)) {
        picture->setPosition(x, y);
        parent->addChild(picture);
    }
}

} // namespace

engine::Scene* LoadingScene::createScene(LoadingTOScene destination)
{
    LoadingScene* layer = create(destination);
    if (layer) layer->setDestination(destination);
    return wrap(layer);
}

engine::Scene* LoadingScene::createScene(const BattleSetup& battle) { return wrap(create(battle)); }

engine::Scene* LoadingScene::createScene(std::function<void()> finished, const std::vector<std::string>& pictures)
{
    return wrap(create(std::move(finished), pictures));
}

LoadingScene* LoadingScene::create(LoadingTOScene destination)
{
    return engine::createAutoreleased<LoadingScene>(destination);
}

LoadingScene* LoadingScene::create(const BattleSetup& battle)
{
    return engine::createAutoreleased<LoadingScene>(battle);
}

LoadingScene* LoadingScene::create(std::function<void()> finished, const std::vector<std::string>& pictures)
{
    return engine::createAutoreleased<LoadingScene>(std::move(finished), pictures);
}

bool LoadingScene::init(LoadingTOScene destination)
{
    // Handed to the battle form so that the battle's own pictures are loaded as well, not just the
    // backgrounds.
    if (destination == ToNewGame) return init(BattleSetup::forStage(GameConfigData::sharedGameConfigData()->getCurLevel()));
    _destination = destination;
    return setUp({});
}

bool LoadingScene::init(const BattleSetup& battle)
{
    _destination = ToNewGame;
    _battle = battle;
    return setUp(battlePictures(battle));
}

bool LoadingScene::init(std::function<void()> finished, const std::vector<std::string>& pictures)
{
    // setUp() clears _finished, so the callback must be stored after it. Stored before, it would
    // be lost and leave() would follow _destination instead.
    if (!setUp(pictures)) return false;
    _finished = std::move(finished);
    return true;
}

bool LoadingScene::setUp(const std::vector<std::string>& pictures)
{
    if (!Layer::init()) return false;
    _finished = nullptr;
    _root = engine::LayoutReader::createNode(kLayout);
    addChild(_root);
    bindWidgets();
    addPicture(this, "UI/zjm_jj%d.png", getRand(1, 5), 240, 470);
    addPicture(this, "fontPNG/loading_%d.png", getRand(0, 18), 240, 150);
    // The minimum time is counted in updates, not measured: at 60 frames a second, 1.5 s is about
    // 90 of them.
    _framesNeeded = engine::Director::getInstance()->framesForDuration(kMinimumSeconds);
    *_loaded = 0;
    _framesElapsed = 0;
    // Between the menus and a battle: what no screen used for long goes before more comes in.
    engine::TextureCache::getInstance().sweepIdleTextures();
    // Kept in a member because LoadingMain() may run only later, from update(), when the packs
    // arrive.
    _pictures = pictures;
    _battleLoading = battlePacksIn();
    if (_battleLoading) LoadingMain(_pictures);
    scheduleUpdate();
    return true;
}

void LoadingScene::bindWidgets()
{
    _bar = engine::ui::bindWidget<engine::ui::LoadingBar>(_root, "Loading_tt");
    _label = engine::ui::bindWidget<engine::ui::TextBMFont>(_root, "zt_loading");
}

void LoadingScene::LoadingMain(const std::vector<std::string>& pictures)
{
    std::vector<std::string> files;
    for (int i = 1; i <= kBackgroundCount; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "bg/hxzd_bg%d.jpg", i);
        files.emplace_back(file);
    }
    // A layout's timeline may name sprite frames too; only files are loaded.
    for (const std::string& picture : pictures)
        if (engine::FileUtils::getInstance().isFileExist(picture)) files.push_back(picture);
    // Counts only the files that will be asked for. A skipped name included here would never
    // complete, and update() would wait for it without end.
    _texturesTotal = static_cast<int>(files.size());
    // The callback counts a completion without looking at the texture, so the result of a load
    // does not hold up the bar.
    for (const std::string& file : files)
        engine::TextureCache::getInstance().addImageAsync(file, [loaded = _loaded](engine::Texture*) { ++*loaded; });
}

bool LoadingScene::battlePacksIn()
{
    return AssetPacks::isIn(AssetPacks::kBattles) && AssetPacks::isIn(AssetPacks::kBattleSounds);
}

void LoadingScene::update(float)
{
    ++_framesElapsed;
    // The backgrounds are read once the battles' packs are in (at once, but on a page still loading).
    if (!_battleLoading && battlePacksIn()) {
        // Set together with the request, so that later updates do not ask for the pictures again.
        _battleLoading = true;
        LoadingMain(_pictures);
    }
    const float timeShare = float(_framesElapsed) / float(_framesNeeded) * 100.0f;
    const float loadShare = _battleLoading ? float(*_loaded) / float(_texturesTotal) * 100.0f : 0.0f;
    // The smaller share is shown: 45 of 90 frames and 5 of 20 pictures give 50 and 25, so the bar
    // stands at 25. The time share passes 100 when loading is slow, but the load share then holds
    // the result down.
    const int shown = int(std::min(timeShare, loadShare));
    if (_bar) _bar->setPercent(float(shown));
    if (_label) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", shown);
        _label->setString(text);
    }
    // The check of _battleLoading matters while the packs are missing: loaded and total are both 0
    // then, and comparing them alone would let the scene leave with nothing loaded.
    if (_framesElapsed < _framesNeeded || !_battleLoading || *_loaded < _texturesTotal) return;
    // Stopped before leaving, so leave() runs once even if a callback keeps this scene on show.
    unscheduleUpdate();
    leave();
}

void LoadingScene::leave()
{
    // A callback takes the place of the destination altogether; _destination may still hold its
    // default, ToNewGame, and is not looked at.
    if (_finished) {
        _finished();
        return;
    }
    switch (_destination) {
    case ToNewGame:
        engine::Director::getInstance()->replaceScene(createBattleScene(_battle));
        break;
    case ToCGScene: SceneFlow::replaceWith(FlowScreen::StageMap); break;
    default: break;
    }
}
