/*
 * Plays a short popup that counts the power figure from an old value to a new one and then removes
 * itself. The steps form a chain: the entry timeline's end schedules numUp, numUp counts and then
 * starts the exit timeline, and that timeline's end calls leave(). leave() refreshes the main
 * scene, and on tutorial step 1 it also advances the tutorial and puts the reward popup on the
 * parent, since this layer is about to go.
 */
#include "game/ui/ZLTSLayer.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/GameConfigData.h"
#include "game/ui/MainScene.h"
#include "game/ui/UpgradeTexts.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/TopLayer.h"
#include "game/support/Texts.h"

#include <cstdio>

namespace {

constexpr const char* kCountKey = "zlts.numUp";
constexpr const char* kTutorialFont = "font/feiji-xinshou.fnt";
constexpr int kTutorialDoneStep = 2;

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

ZLTSLayer* ZLTSLayer::create(int oldPower, int newPower)
{
    return engine::createAutoreleased<ZLTSLayer>(oldPower, newPower);
}

bool ZLTSLayer::init(int oldPower, int newPower)
{
    if (!Layer::init()) return false;
    _oldPower = oldPower;
    _newPower = newPower;
    _steps = 0;
    setTouchEnabled(true);
    _root = engine::LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 98);
    if (store()->getEffectEnable()) engine::AudioEngine::getInstance().playEffect(kSound, false, 1.0f, 0.0f, 1.0f);

    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims every touch, and with swallowing on, nothing beneath the popup
    // receives it while the animation runs.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, this);

    bindWidgets();
    // The old figure is in place before the entry starts, so the layout's placeholder text is not
    // seen.
    showPower(_oldPower);

    engine::Timeline* in = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(in);
    in->gotoFrameAndPlay(0, kInEnd, false);
    // Counting waits until the entry has finished. The key check prevents a second schedule, which
    // would make _steps advance twice as fast.
    in->setLastFrameCallFunc([this] {
        if (!isScheduled(kCountKey)) schedule([this](float dt) { numUp(dt); }, kStepSeconds, kCountKey);
    });
    return true;
}

void ZLTSLayer::bindWidgets() { _power = engine::ui::bindWidget<engine::ui::TextAtlas>(_root, "zt_zhanDL"); }

void ZLTSLayer::showPower(int power)
{
    if (!_power) return;
    // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes eleven and the
    // terminator one.
    char text[16];
    std::snprintf(text, sizeof text, "%d", power);
    _power->setString(text);
}

// --- counting -------------------------------------------------------------------------------------

void ZLTSLayer::numUp(float)
{
    ++_steps;
    if (_steps < kSteps) {
        // The division drops the remainder, so a gain smaller than kSteps adds 0 here and the old
        // figure stays until the last step. A falling power counts down the same way.
        showPower(_oldPower + _steps * ((_newPower - _oldPower) / kSteps));
    } else if (_steps == kSteps) {
        // Sets the exact target, making up for the remainder lost in the steps before.
        showPower(_newPower);
    } else {
        // Reached one tick after the final figure, which therefore stays on show for a full
        // interval. Unscheduling first keeps later ticks from starting the exit again.
        unschedule(kCountKey);
        _root->stopAllActions();
        engine::Timeline* out = engine::LayoutReader::createTimeline(kLayout);
        _root->runAction(out);
        out->gotoFrameAndPlay(kInEnd, kOutEnd, false);
        out->setLastFrameCallFunc([this] { leave(); });
    }
}

void ZLTSLayer::leave()
{
    // The search needs the parent chain, so it has to run before the layer is removed.
    for (engine::Node* n = getParent(); n; n = n->getParent()) {
        if (auto* menu = dynamic_cast<MainScene*>(n)) {
            menu->updateData();
            break;
        }
    }
    GameConfigData* data = store();
    if (data->getNewHandStep() == 1) {
        // The step is moved on and saved before the reward popup is created, so a later run of
        // leave() no longer finds step 1 and grants nothing more.
        data->setNewHandStep(kTutorialDoneStep);
        data->writeData();
        if (getParent()) grantTutorialReward(getParent());
    }
    // The timeline's call-back runs inside this layer's own action: removal waits for the step's end.
    retain();
    removeFromParentAndCleanup(true);
    // Hands the reference taken by retain() to the autorelease pool, which drops it later, once
    // this call-back has returned.
    autorelease();
}

void ZLTSLayer::grantTutorialReward(engine::Node* parent)
{
    JLTCLayer* reward = JLTCLayer::create();
    if (!reward) return;
    // The call-back captures the parent and not this layer, which is gone by the time the button
    // is tapped. It updates the top bar, if there is one, before closing the popup.
    reward->addAWardItem({EAWard_Coin, 5888}, {EAWard_Diamond, 28}, {EAWard_Stone, 28}, {EAWard_Medal, 288},
                         [reward, parent](engine::Ref*) {
                             if (auto* top = dynamic_cast<TopLayer*>(parent->getChildByTag(TopLayer::kTag)))
                                 top->updateData();
                             reward->close();
                         });
    // The header is made smaller and lowered to leave room for the tutorial text above it; a popup
    // without these nodes is shown without the changes.
    if (engine::Node* root = reward->getChildByName("ROOT")) {
        if (engine::Node* header = root->getChildByName("GXHD")) {
            header->setScale(0.6f);
            header->setPosition(240, 510);
        }
        engine::LabelBMFont* done =
            engine::LabelBMFont::create(NG_TEXT(kTutorialDoneText), kTutorialFont);
        done->setPosition(240, 545);
        root->addChild(done, 99);
    }
    // A quick pop: up to 1.25 times the size and back to normal, 0.2 seconds in all.
    reward->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.25f), engine::ScaleTo::create(0.1f, 1.0f)}));
    parent->addChild(reward, 99);
}
