/*
 * Builds the stage-clear screen and credits what the stage earned. createScene makes the layer
 * first, and init opens the layout and settles the tutorial step. initGKData then draws the stars
 * and score, rolls each reward, credits it to the shared GameConfigData, saves, and only then
 * wires the two buttons. The rolled amounts stay in the layer's fields for the getters. The
 * store's current level changes only when the player goes on to the next stage.
 */
#include "game/battle/CGCGLayer.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/Random.h"
#include "game/support/SceneFlow.h"
#include "game/battle/RewardRows.h"
#include "game/data/GameConfigData.h"
#include "game/widgets/FighterLVUp.h"
#include "game/widgets/NewHandTip.h"
#include "game/widgets/TipTexts.h"
#include "game/widgets/TopBarScreen.h"
#include "game/widgets/TopLayer.h"
#include "game/support/Texts.h"

#include <cstdio>

namespace {

constexpr const char* kLayout = "cgcg.csb";
constexpr const char* kStars = "stars.csb";
constexpr const char* kFlash = "chuangGSL.csb";
const engine::Vec2 kStarsPosition{240, 660};
const engine::Vec2 kFlashPosition{240, 580};
constexpr const char* kCoinIcon = "UI/jinB_all.png";
constexpr const char* kExpIcon = "UI/jingY_all.png";
constexpr const char* kStoneIcon = "UI/baoS_all.png";
constexpr const char* kMedalIcon = "UI/xunz_all.png";

// The stars scale a listed reward: 1 star pays 90-100 %, 2 stars 100-110 %, 3 stars 110-120 %.
int scaledAmount(int listed, int stars)
{
    // Dividing by 10.0 keeps the factor fractional, and the casts below drop what is left after
    // the point. A listed 100 at 2 stars gives the bounds 100 and 110; a listed 5 at 1 star gives
    // 4.5 and 5.0, passed on as 4 and 5.
    const double low = listed * (stars / 10.0 + 0.8);
    const double high = listed * (stars / 10.0 + 0.9);
    return getRand(static_cast<int>(low), static_cast<int>(high));
}

} // namespace

CGCGLayer* CGCGLayer::create() { return engine::createAutoreleased<CGCGLayer>(); }

engine::Scene* CGCGLayer::createScene(int stage, int stars, int score)
{
    engine::Scene* scene = engine::Scene::create();
    // The scene is returned even when no layer could be made; it is then empty and nothing is
    // paid.
    if (CGCGLayer* layer = CGCGLayer::create()) {
        scene->addChild(layer);
        layer->initGKData(stage, stars, score);
    }
    return scene;
}

int CGCGLayer::starsEndFrame(int stars)
{
    switch (stars) {
    case 1: return 10;
    case 2: return 25;
    case 3: return 40;
    // A negative frame makes initGKData skip the play for any other star count.
    default: return -1;
    }
}

bool CGCGLayer::init()
{
    if (!Layer::init()) return false;
    _root = topbarscreen::open(this, kLayout);
    // The bar is looked up among this layer's children, so this has to follow open(). It may be
    // null, which initGKData checks before using it.
    _topBar = dynamic_cast<TopLayer*>(getChildByTag(TopLayer::kTag));

    GameConfigData* data = GameConfigData::sharedGameConfigData();
    if (data->getNewHandStep() == 0) {
        // The tutorial battle was won: send the player on to spend the coins.
        if (NewHandTip* tip = NewHandTip::create(NG_TEXT(kStageClearTip), 200, 230)) {
            tip->addHand({180, 80}, [](engine::Ref*) { SceneFlow::replaceWith(FlowScreen::LoadingToStageMap); });
            tip->startPrint();
            addChild(tip, 99);
        }
        // The step moves on even if no tip could be made. NewGame::init reads the same step, and 0
        // marks a battle as the tutorial. This save comes before the payout, which initGKData
        // saves itself.
        data->setNewHandStep(1);
        data->writeData();
    }
    return true;
}

void CGCGLayer::initGKData(int stage, int stars, int score)
{
    // The stage pays once; a second fill would pay it again.
    if (_filled) {
        NG_LOG_WARN("stage-clear screen: stage %d already paid", stage);
        return;
    }
    _filled = true;
    engine::Node* starsNode = engine::LayoutReader::createNode(kStars);
    engine::Timeline* starsTimeline = engine::LayoutReader::createTimeline(kStars);
    starsNode->setPosition(kStarsPosition);
    _root->addChild(starsNode, 1, "stars");
    starsNode->runAction(starsTimeline);
    if (starsEndFrame(stars) >= 0) starsTimeline->gotoFrameAndPlay(0, starsEndFrame(stars), false);

    if (auto* label = engine::ui::bindWidget<engine::ui::TextBMFont>(_root, "zt_fenS")) {
        char text[24];
        // Pads to seven digits: 1234 shows as 0001234. A longer score is printed whole, and 24
        // characters hold any int.
        std::snprintf(text, sizeof text, "%07d", score);
        label->setString(text);
    }

    engine::Node* flash = engine::LayoutReader::createNode(kFlash);
    engine::Timeline* flashTimeline = engine::LayoutReader::createTimeline(kFlash);
    flash->setPosition(kFlashPosition);
    _root->addChild(flash);
    flash->runAction(flashTimeline);
    flashTimeline->gotoFrameAndPlay(0, false);

    GameConfigData* data = GameConfigData::sharedGameConfigData();
    const LevelData* level = data->getLevelDataByLevel(stage);
    // Kinds the stage doesn't pay stay 0, which is what their getters then return.
    exp = coin = extraExp = extraCoin = extraStone = extraMedal = 0;
    // Ties a listed amount to the field that records the roll and the function that credits it.
    // The lambdas below capture nothing, so they convert to plain function pointers.
    struct Reward {
        int listed;
        int* paid;
        const char* icon;
        void (*pay)(GameConfigData*, int);
    };
    std::vector<Reward> rewards;
    // Without level data the list stays empty: no row and no payment, but the save and the buttons
    // below still happen.
    if (level) {
        auto payCoin = [](GameConfigData* d, int n) { d->addCoin(n); };
        auto payExp = [](GameConfigData* d, int n) { d->addCurFighterEXP(n); };
        rewards.push_back({level->coin, &coin, kCoinIcon, payCoin});
        rewards.push_back({level->exp, &exp, kExpIcon, payExp});
        if (const LevelExtra* extra = level->extra) {
            rewards.push_back({extra->coin, &extraCoin, kCoinIcon, payCoin});
            rewards.push_back({extra->exp, &extraExp, kExpIcon, payExp});
            rewards.push_back({extra->stone, &extraStone, kStoneIcon, [](GameConfigData* d, int n) { d->addCurStone(n); }});
            rewards.push_back({extra->medal, &extraMedal, kMedalIcon, [](GameConfigData* d, int n) { d->addCurMedal(n); }});
        }
    }
    // Counts only the rows shown, so a skipped reward leaves no gap: coin 100, experience 0 and
    // extra coin 20 take rows 0 and 1.
    int k = 0;
    for (const Reward& reward : rewards) {
        if (reward.listed <= 0) continue;
        *reward.paid = scaledAmount(reward.listed, stars);
        // The row, the field and the store all use this one roll, so the player is credited
        // exactly what is shown.
        RewardRows::add(_root, k, reward.icon, *reward.paid);
        k += 1;
        reward.pay(data, *reward.paid);
    }
    // One save covers all the payments, and the top bar is refreshed after them.
    data->writeData();
    if (_topBar) _topBar->updateData();

    if (auto* back = engine::ui::bindButton(_root, "back_all", [this](engine::Ref* s) { GoBackCallback(s); }))
        back->setVisible(true);
    if (auto* next = engine::ui::bindButton(_root, "an_xiaYG", [this](engine::Ref* s) { NextGKCallBaack(s); }))
        next->setVisible(true);

    // Comes after the experience has been credited, since that is what can make a level-up due.
    FighterLVUp::showIfDue(this);
}

void CGCGLayer::GoBackCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::LoadingToStageMap); }

void CGCGLayer::NextGKCallBaack(engine::Ref*)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // The new level is set and saved before the scene changes, because the preparation screen
    // works on the current stage.
    data->setCurLevel(data->getCurLevel() + 1);
    data->writeData();
    SceneFlow::replaceWith(FlowScreen::StagePreparation);
}
