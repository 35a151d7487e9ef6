#include "game/battle/GamePause.h"

#include "game/support/SceneFlow.h"

#include "engine/core/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/WidgetBinding.h"

#include <string>

using namespace engine;

namespace {
// The battle layer is the scene's child with this tag; overlays find it through their scene.
constexpr int kBattleTag = 1;
} // namespace

GamePause* GamePause::create() { return createAutoreleased<GamePause>(); }

bool GamePause::init()
{
    if (!Layer::init()) return false;
    _counting = false;
    _countdown = kCountdownSeconds;
    setTouchEnabled(true);

    _root = LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 1);
    ui::bindButton(_root, "back_all", [this](Ref* sender) { BackToSelGK(sender); });
    ui::bindButton(_root, "ztjm_jiXYX", [this](Ref* sender) { BackTOGame(sender); });
    ui::bindButton(_root, "an_chongW", [this](Ref* sender) { AgainGame(sender); });

    const Size win = Director::getInstance()->getWinSize();
    _countdownLabel = LabelBMFont::create(std::to_string(kCountdownSeconds), "font/shuzi-tili.fnt");
    _countdownLabel->setPosition(win.width / 2, win.height / 2);
    // The digits are a small font; the countdown is the only thing on screen, so it is shown large.
    _countdownLabel->setScale(4.0f);
    _countdownLabel->setVisible(false);
    addChild(_countdownLabel, 2);
    return true;
}

bool GamePause::onTouchBegan(Touch*, Event*) { return true; }

void GamePause::BackToSelGK(Ref*) { SceneFlow::replaceWith(FlowScreen::StageMap); }

void GamePause::AgainGame(Ref*) { SceneFlow::replaceWith(FlowScreen::StagePreparation); }

void GamePause::BackTOGame(Ref*)
{
    // A second tap during the countdown would otherwise set it back to 3.
    if (_counting) return;
    _counting = true;
    _countdown = kCountdownSeconds;
    schedule(&GamePause::ShowBackTime, 1.0f);
}

void GamePause::ShowBackTime(float)
{
    if (_countdown < 1) {
        unschedule(&GamePause::ShowBackTime);
        if (Node* scene = getParent())
            if (Node* battle = scene->getChildByTag(kBattleTag)) battle->onEnter();
        // A finger held through the countdown steers at once, as if put down now.
        Director* director = Director::getInstance();
        director->runOnMainThread([director] { director->getEventDispatcher().restartTouches(); });
        removeFromParent();   // last: this may destroy the overlay
        return;
    }
    _countdownLabel->setString(std::to_string(_countdown));
    _countdownLabel->setVisible(true);
    _root->setVisible(false);
    --_countdown;
}
