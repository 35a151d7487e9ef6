/*
 * Shows the summary of an endless or training run on the same layout the stage-clear screen uses.
 * Two create overloads, one for each mode, fill the totals their mode lacks with zero and meet in
 * a single init, which stores the values and calls initUI. Totals of zero get no row, so one
 * drawing routine serves both modes. The stored mode matters again only when a button is pressed,
 * to pick the screen to return to.
 */
#include "game/battle/GameAwardShow.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/SceneFlow.h"
#include "game/battle/RewardRows.h"
#include "game/widgets/FighterLVUp.h"
#include "game/widgets/TopBarScreen.h"

#include <cstdio>

namespace {

constexpr const char* kLayout = "cgcg.csb";
constexpr const char* kStars = "stars.csb";
constexpr const char* kFlash = "chuangGSL.csb";
constexpr const char* kTitle = "UI/result/title_result.png";
// Must match the frame CGCGLayer::starsEndFrame gives for 3 stars, as both play the same
// animation.
constexpr int kThreeStarsFrame = 40;

// A null layer gives an empty scene.
engine::Scene* wrap(GameAwardShow* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

} // namespace

GameAwardShow* GameAwardShow::create(GAMETPYE mode, int score, int experience, int coins, int diamonds, int gems)
{
    return engine::createAutoreleased<GameAwardShow>(mode, score, experience, coins, diamonds, gems, 0);
}

GameAwardShow* GameAwardShow::create(GAMETPYE mode, int score, int medals, int diamonds)
{
    // Medals come before diamonds in this signature but last in init, so the order changes here:
    // create(mode, 900, 12, 3) reaches init as score 900, diamonds 3 and medals 12, with the other
    // totals 0.
    return engine::createAutoreleased<GameAwardShow>(mode, score, 0, 0, diamonds, 0, medals);
}

engine::Scene* GameAwardShow::createScene(GAMETPYE mode, int score, int experience, int coins, int diamonds, int gems)
{
    return wrap(create(mode, score, experience, coins, diamonds, gems));
}

engine::Scene* GameAwardShow::createScene(GAMETPYE mode, int score, int medals, int diamonds)
{
    return wrap(create(mode, score, medals, diamonds));
}

bool GameAwardShow::init(GAMETPYE shownMode, int shownScore, int shownExperience, int shownCoins,
                         int shownDiamonds, int shownGems, int shownMedals)
{
    if (!Layer::init()) return false;
    mode = shownMode;
    score = shownScore;
    experience = shownExperience;
    coins = shownCoins;
    diamonds = shownDiamonds;
    gems = shownGems;
    medals = shownMedals;
    // Runs after the fields are stored, because initUI takes no arguments and reads them.
    initUI();
    return true;
}

void GameAwardShow::initUI()
{
    _root = topbarscreen::open(this, kLayout);

    // The stage-clear layout titles a finished stage; these runs end in a battle summary.
    if (auto* title = engine::ui::bindWidget<engine::Sprite>(_root, "cgcg_title")) title->setTexture(kTitle);

    // Endless and training runs have no rating: the screen always shows three stars.
    engine::Node* stars = engine::LayoutReader::createNode(kStars);
    engine::Timeline* starsTimeline = engine::LayoutReader::createTimeline(kStars);
    stars->setPosition(240, 660);
    _root->addChild(stars, 1, "stars");
    stars->runAction(starsTimeline);
    starsTimeline->gotoFrameAndPlay(0, kThreeStarsFrame, false);

    if (auto* label = engine::ui::bindWidget<engine::ui::TextBMFont>(_root, "zt_fenS")) {
        char text[24];
        std::snprintf(text, sizeof text, "%07d", score);
        label->setString(text);
    }

    engine::Node* flash = engine::LayoutReader::createNode(kFlash);
    engine::Timeline* flashTimeline = engine::LayoutReader::createTimeline(kFlash);
    flash->setPosition(240, 580);
    _root->addChild(flash);
    flash->runAction(flashTimeline);
    flashTimeline->gotoFrameAndPlay(0, false);

    // The order of this table is the order of the rows on screen.
    const struct {
        int value;
        const char* icon;
    } rows[] = {
        {coins, "UI/jinB_all.png"},  {experience, "UI/jingY_all.png"}, {gems, "UI/baoS_all.png"},
        {medals, "UI/xunz_all.png"}, {diamonds, "UI/zuanS_all.png"},
    };
    int k = 0;
    for (const auto& row : rows) {
        // Skipped totals don't use up a row number: a training run with 12 medals and 3 diamonds
        // shows them in rows 0 and 1.
        if (row.value <= 0) continue;
        RewardRows::add(_root, k, row.icon, row.value);
        k += 1;
    }

    engine::ui::bindButton(_root, "back_all", [this](engine::Ref* sender) { GoBackCallback(sender); });
    engine::ui::bindButton(_root, "an_xiaYG", [this](engine::Ref* sender) { AgainCallBaack(sender); });

    // The experience was credited during the battle, so a level-up can be due although this screen
    // pays nothing.
    FighterLVUp::showIfDue(this);
}

void GameAwardShow::GoBackCallback(engine::Ref*) { backToModeScreen(); }

void GameAwardShow::AgainCallBaack(engine::Ref*) { backToModeScreen(); }

void GameAwardShow::backToModeScreen()
{
    // Every mode other than training, the default included, goes to the endless preparation
    // screen.
    SceneFlow::replaceWith(mode == GAMETPYE_LBC ? FlowScreen::TrainingGround : FlowScreen::EndlessPreparation);
}
