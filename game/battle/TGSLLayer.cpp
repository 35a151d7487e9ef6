/*
 * Builds the whole victory banner in init(): the layout with its animation, the sound, a second
 * animated flash on top, and a listener that claims touches. It holds no timer and changes no
 * scene, so whoever adds the layer also decides when it ends.
 */
#include "game/battle/TGSLLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Director.h"
#include "game/data/GameConfigData.h"

namespace {

constexpr const char* kLayout = "tgsl.csb";
constexpr const char* kFlash = "chuangGSL.csb";
constexpr int kBannerEndFrame = 20;
constexpr float kFlashY = 540;

} // namespace

TGSLLayer* TGSLLayer::create() { return engine::createAutoreleased<TGSLLayer>(); }

bool TGSLLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);

    _root = engine::LayoutReader::createNode(kLayout);
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(timeline);
    // Plays frames 0 to 20 once, without looping, so the banner stays as its last frame leaves it.
    timeline->gotoFrameAndPlay(0, kBannerEndFrame, false);
    _root->setPosition(0, 0);
    addChild(_root, 98);

    // The fanfare respects the player's sound effect setting.
    if (GameConfigData::sharedGameConfigData()->getEffectEnable())
        engine::AudioEngine::getInstance().playEffect("music/win.mp3");

    engine::Node* flash = engine::LayoutReader::createNode(kFlash);
    engine::Timeline* flashTimeline = engine::LayoutReader::createTimeline(kFlash);
    // Half the window width centres the flash: 240 in a window 480 wide. The root stands at (0,
    // 0), so its child coordinates match the layer's.
    flash->setPosition(engine::Director::getInstance()->getWinSize().width / 2, kFlashY);
    _root->addChild(flash);
    flash->runAction(flashTimeline);
    flashTimeline->gotoFrameAndPlay(0, false);

    // The battle goes on under the banner, but nothing in it can be touched any more.
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch; a listener swallows only the touches it has claimed.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, _root);
    return true;
}
