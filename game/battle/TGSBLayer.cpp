/*
 * Shows the defeat layout and claims each touch that reaches it, so the battle below gets none.
 * The layer doesn't leave by itself: its owner calls TOCGSB() without arguments, which starts the
 * timer for the overload that changes the scene.
 */
#include "game/battle/TGSBLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "game/battle/CGSBLayer.h"

namespace {

constexpr const char* kLayout = "tgsb.csb";
constexpr float kBannerSeconds = 1.0f;

} // namespace

TGSBLayer* TGSBLayer::create() { return engine::createAutoreleased<TGSBLayer>(); }

bool TGSBLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    _root = engine::LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 98);

    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, _root);
    return true;
}

void TGSBLayer::TOCGSB()
{
    // The cast picks the overload that takes a float; the bare name would be ambiguous.
    scheduleOnce(static_cast<void (TGSBLayer::*)(float)>(&TGSBLayer::TOCGSB), kBannerSeconds);
}

void TGSBLayer::TOCGSB(float)
{
    engine::Director::getInstance()->replaceScene(CGSBLayer::createScene());
}
