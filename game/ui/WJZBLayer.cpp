/*
 * Runs the endless mode's entry screen, from buying boosts to starting the battle. init opens the
 * layout with the top bar, binds the widgets, then fills in the leaderboard and the accumulated
 * rewards. A boost button takes diamonds, saves, and raises a factor held in this object;
 * startGameCallback spends stamina and passes both factors to the battle through a BattleSetup. A
 * factor above 1 also serves as the mark that its boost is already bought.
 */
#include "game/ui/WJZBLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/SceneFlow.h"
#include "game/battle/BattleScene.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/ui/EntryTexts.h"
#include "game/ui/Leaderboard.h"
#include "game/widgets/Notice.h"
#include "game/widgets/NoticeTexts.h"
#include "game/widgets/TopBarScreen.h"
#include "game/widgets/TopLayer.h"
#include "game/support/Texts.h"

#include <string>

WJZBLayer* WJZBLayer::create() { return engine::createAutoreleased<WJZBLayer>(); }

engine::Scene* WJZBLayer::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (WJZBLayer* layer = WJZBLayer::create()) scene->addChild(layer);
    return scene;
}

bool WJZBLayer::init()
{
    if (!Layer::init()) return false;
    attackFactor = 1.0f;
    scoreFactor = 1.0f;
    _root = topbarscreen::open(this, kLayout);
    bindWidgets();
    createVRanking();
    updateData();
    // The low-stamina mark starts hidden; a refused start flashes it.
    if (_staminaLow) _staminaLow->setVisible(false);
    return true;
}

void WJZBLayer::bindWidgets()
{
    using engine::ui::bindButton;
    using engine::ui::bindWidget;
    bindButton(_root, "back_all", [this](engine::Ref* s) { GoBackCallback(s); });
    bindButton(_root, "an_chuJ", [this](engine::Ref* s) { startGameCallback(s); });
    // The caption sits inside the button, so it is looked up there, and only if the button was
    // found.
    if (auto* attack = bindButton(_root, "an_gongJTS", [this](engine::Ref* s) { ADBuffCallback(s); }))
        _attackLabel = bindWidget<engine::ui::TextBMFont>(attack, "gongJTS");
    if (auto* boost = bindButton(_root, "an_fenSTS", [this](engine::Ref* s) { scoreBuffCallback(s); }))
        _scoreLabel = bindWidget<engine::ui::TextBMFont>(boost, "fenSTS");
    for (int i = 0; i < 4; ++i)
        _accumulated[i] = bindWidget<engine::ui::TextBMFont>(_root, "zt_leiJHD_" + std::to_string(i));
    _staminaLow = bindWidget<engine::ui::ImageView>(_root, "kj_tiLBZ");
}

void WJZBLayer::createVRanking()
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The ranking is computed from the time since opening, the divisor and the player's
    // accumulated endless score. The results are copied into the fields, and the board writes
    // itself into the layout.
    const Leaderboard board = Leaderboard::compute(Leaderboard::secondsOpen(), kRankingDivisor, data->getAccEndlessScore());
    first = board.first;
    second = board.second;
    third = board.third;
    rank = board.rank;
    score = board.score;
    board.show(_root);
}

void WJZBLayer::updateData()
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The order must match the widget suffixes: 0 coins, 1 diamonds, 2 experience, 3 stones.
    const int values[4] = {data->getAccEndLessCoin(), data->getAccEndLessDia(), data->getAccEndLessEXP(),
                           data->getAccEndLessStone()};
    for (int i = 0; i < 4; ++i)
        if (_accumulated[i]) _accumulated[i]->setString(std::to_string(values[i]));
}

void WJZBLayer::refreshTopBar()
{
    // The bar is found by tag among the direct children; the cast gives null if there is none, and
    // the refresh is skipped.
    if (auto* top = dynamic_cast<TopLayer*>(getChildByTag(TopLayer::kTag))) top->updateData();
}

void WJZBLayer::GoBackCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::MainMenu); }

void WJZBLayer::startGameCallback(engine::Ref*)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // Stamina is taken before anything else, so a refused start neither counts as a battle nor
    // leaves the screen.
    if (progression::spendBattleStamina(*data) != progression::Outcome::Done) {
        notice::flash(_staminaLow);
        return;
    }
    data->addAccEndlessNum(1);
    // One save covers both the spent stamina and the battle count.
    data->writeData();
    const BattleSetup setup = BattleSetup::endless(data->getCurLevel(), attackFactor, scoreFactor);
    // The setup is captured by value, because the callback may run after this screen, and the
    // factors in it, are gone.
    SceneFlow::replaceWithLoading([setup] { engine::Director::getInstance()->replaceScene(createBattleScene(setup)); },
                                  battlePictures(setup));
}

void WJZBLayer::ADBuffCallback(engine::Ref*)
{
    // A second tap on a bought boost returns here and costs nothing.
    if (attackFactor > 1.0f) return;
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // Exactly 10 diamonds are enough; 9 bring up the notice.
    if (data->getDiamond() < kAttackBoostCost) {
        notice::show(this, NG_TEXT(kNoticeTooFewDiamonds));
        return;
    }
    data->addDiamond(-kAttackBoostCost);
    data->writeData();
    // The payment is already saved, but the factor exists only here until a battle starts.
    attackFactor = kAttackBoost;
    if (_attackLabel) _attackLabel->setString(NG_TEXT(kBoostEquipped));
    refreshTopBar();
}

void WJZBLayer::scoreBuffCallback(engine::Ref*)
{
    // Independent of the attack boost: a player may buy both, for 10 + 30 = 40 diamonds.
    if (scoreFactor > 1.0f) return;
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    if (data->getDiamond() < kScoreBoostCost) {
        notice::show(this, NG_TEXT(kNoticeTooFewDiamonds));
        return;
    }
    data->addDiamond(-kScoreBoostCost);
    data->writeData();
    scoreFactor = kScoreBoost;
    if (_scoreLabel) _scoreLabel->setString(NG_TEXT(kBoostEquipped));
    // The top bar does not follow the store by itself here, so the lower diamond balance is pushed
    // to it.
    refreshTopBar();
}
