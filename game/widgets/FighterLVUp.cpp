/*
 * Applies a due level-up and presents it in one pass. showIfDue() tests the current fighter and
 * creates the popup; init() builds the layout and ends in UpdataData(), which raises the level,
 * books the bonus, saves and fills the labels. Creating the popup is therefore what changes the
 * player's data, even before it is added to a parent.
 */
#include "game/widgets/FighterLVUp.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/widgets/TopLayer.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kLayout = "jjsj2.csb";
constexpr int kCoinsPerLevel = 1000;
constexpr int kDiamondsPerLevel = 10;

void setLabel(engine::Node* root, const char* name, const char* format, int value)
{
    // Text beyond 31 characters is cut off, and a label absent from the layout is skipped.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    if (auto* label = engine::ui::bindWidget<engine::ui::TextBMFont>(root, name)) label->setString(text);
}

} // namespace

FighterLVUp* FighterLVUp::create() { return engine::createAutoreleased<FighterLVUp>(); }

bool FighterLVUp::isLevelUpDue()
{
    const FighterData* fighter = GameConfigData::sharedGameConfigData()->getCurFighter();
    // The type indexes Fighter_LEVEL_MAX below, so it has to be checked first. Experience exactly
    // equal to the requirement is enough.
    if (!fighter || !isFighterType(fighter->type)) return false;
    return fighter->mCurLevel < Fighter_LEVEL_MAX[fighter->type] &&
           fighter->mCurEXP >= getUpgradeEXPByLevel(fighter->mCurLevel);
}

FighterLVUp* FighterLVUp::showIfDue(engine::Node* parent)
{
    // UpdataData() needs a current fighter, which this test has established before create() runs.
    if (!parent || !isLevelUpDue()) return nullptr;
    FighterLVUp* popup = create();
    if (popup) parent->addChild(popup, 99);
    return popup;
}

bool FighterLVUp::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    _root = engine::LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 98);
    engine::ui::bindButton(_root, "an_queD", [this](engine::Ref* sender) { CloseCallback(sender); });

    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, this);

    UpdataData();
    return true;
}

void FighterLVUp::UpdataData()
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    FighterData* fighter = data->getCurFighter();
    // Read before curFighterLevelUp(), which changes this same record. Going from level 3 to 5
    // gives `gained` 2, hence 2000 coins and 20 diamonds.
    const int oldLevel = fighter->mCurLevel;
    data->curFighterLevelUp();
    const int level = fighter->mCurLevel;
    const int gained = level - oldLevel;
    data->addCoin(gained * kCoinsPerLevel);
    data->addDiamond(gained * kDiamondsPerLevel);
    data->writeData();

    // The first four labels are computed from the level reached, the last two from the levels
    // gained. With an MP of 100 and a rise from 3 to 5, "zt_shengM" reads +500, not +200.
    const int mp = isFighterType(fighter->type) ? Fighter_MP[fighter->type] : 0;
    setLabel(_root, "zt_dengJ", "+%d", level);
    setLabel(_root, "zt_shengM", "+%d", mp * level);
    setLabel(_root, "zt_fenS", "+%d%%", level);
    setLabel(_root, "zt_zhanDL", "+%d", mp * level);
    setLabel(_root, "zt_jinB", "+%d", gained * kCoinsPerLevel);
    setLabel(_root, "zt_zuanS", "+%d", gained * kDiamondsPerLevel);

    // The popup shows the fighter that grew, not the layout's stand-in portrait.
    if (isFighterType(fighter->type)) {
        // Types count from 0 and the pictures from 1, so type 0 takes zjm_jj1.png.
        if (auto* portrait = dynamic_cast<engine::Sprite*>(_root->findDescendantByName("jjsj2_craft")))
            portrait->setTexture("UI/zjm_jj" + std::to_string(fighter->type + 1) + ".png");
    }

    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

void FighterLVUp::onEnter()
{
    Layer::onEnter();
    // This waits for onEnter() because during init() the popup is not yet in a scene, and
    // getScene() would have none to give.
    TopLayer::updateAllUnder(getScene());
}

void FighterLVUp::CloseCallback(engine::Ref*) { removeFromParent(); }
