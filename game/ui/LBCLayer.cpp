/*
 * Prepares a training battle and starts it. init opens the layout, binds its widgets, works out
 * the hit allowance and draws the leaderboard; the binding comes first because the later steps
 * write into those labels. The start button passes the allowance kept in attackedMax to the battle
 * setup.
 */
#include "game/ui/LBCLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/SceneFlow.h"
#include "game/battle/BattleScene.h"
#include "game/data/GameConfigData.h"
#include "game/ui/Leaderboard.h"
#include "game/widgets/TopBarScreen.h"

#include <string>

namespace {

// What raises the hit allowance.
constexpr int kSeasonedLevel = 29;     // the current fighter above this level: +1
constexpr int kSeasonedStage = 27;     // the highest unlocked stage above this: +1
constexpr int kBonusFighter = 2;       // owning this fighter type: +2

} // namespace

LBCLayer* LBCLayer::create() { return engine::createAutoreleased<LBCLayer>(); }

engine::Scene* LBCLayer::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (LBCLayer* layer = LBCLayer::create()) scene->addChild(layer);
    return scene;
}

bool LBCLayer::init()
{
    if (!Layer::init()) return false;
    _root = topbarscreen::open(this, kLayout);
    bindWidgets();
    setAttackedMAX();
    if (_medals) _medals->setString(std::to_string(GameConfigData::sharedGameConfigData()->getAccTrainingMedal()));
    createVRanking();
    return true;
}

void LBCLayer::bindWidgets()
{
    engine::ui::bindButton(_root, "back_all", [this](engine::Ref* s) { GoBackCallback(s); });
    engine::ui::bindButton(_root, "an_chuJ", [this](engine::Ref* s) { startCallback(s); });
    _hits = engine::ui::bindWidget<engine::ui::TextBMFont>(_root, "zt_jiZSX");
    _medals = engine::ui::bindWidget<engine::ui::TextBMFont>(_root, "zt_leiJHD");
}

void LBCLayer::setAttackedMAX()
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // Starts again from the base, so repeated calls do not add up. The bonuses are independent and
    // the comparisons strict: level 30 earns the first, level 29 does not, and the highest total
    // is 5 + 1 + 1 + 2 = 9.
    attackedMax = kBaseHits;
    if (data->getCurFighter()->mCurLevel > kSeasonedLevel) attackedMax += 1;
    if (data->getMaxUnLockLevel() > kSeasonedStage) attackedMax += 1;
    const FighterData* bonus = data->getFighter(kBonusFighter);
    if (bonus && bonus->mCurLevel > 0) attackedMax += 2;
    if (_hits) _hits->setString(std::to_string(attackedMax));
}

void LBCLayer::createVRanking()
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The rivals' scores contain random gaps, so each call can give a different board; the copies
    // kept here match the one shown.
    const Leaderboard board = Leaderboard::compute(Leaderboard::secondsOpen(), kRankingDivisor, data->getAccTrainingScore());
    first = board.first;
    second = board.second;
    third = board.third;
    rank = board.rank;
    score = board.score;
    board.show(_root);
}

void LBCLayer::GoBackCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::MainMenu); }

void LBCLayer::startCallback(engine::Ref*)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // Counted and saved at the start, so a battle that is abandoned still counts.
    data->addAccTrainingNum(1);
    data->writeData();
    const BattleSetup setup = BattleSetup::training(data->getCurLevel(), attackedMax);
    // The setup is captured by value because the callback may run after the loading scene has
    // replaced this layer.
    SceneFlow::replaceWithLoading([setup] { engine::Director::getInstance()->replaceScene(createBattleScene(setup)); },
                                  battlePictures(setup));
}
