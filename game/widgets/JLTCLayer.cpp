/*
 * Fills the reward popup and wires its OK button. The add methods draw the items, credit them and
 * save; the show methods only draw, since their items are booked elsewhere; for a stage chest,
 * progression::openStageChest decides whether anything is credited. Each of these ways draws a
 * header through addGXHD() and sets an OK handler. The handlers defined here run the opener's
 * stored refresh and then remove the popup, and the default one first looks for a level-up.
 */
#include "game/widgets/JLTCLayer.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/widgets/FighterLVUp.h"

#include <cstdio>

namespace {

constexpr const char* kLayout = "jltc.csb";
constexpr const char* kHeaderLayout = "gongXHD.csb";
constexpr const char* kOpenedHeader = "UI/zt_baoXJL.png";
constexpr const char* kItemFrame = "UI/xyjl_xkk.png";
constexpr const char* kAmountFont = "font/shuzitongyong.fnt";
constexpr int kOpenedHeaderTag = 101;
constexpr int kOpenedHeaderFrame = 13;
constexpr float kIconSize = 65;
const engine::Vec2 kHeaderPosition{240, 520};

// Where each of a chest's contents is shown.
struct ChestContent {
    std::uint32_t kind;
    float x;
};
// Coins stand on the right and PS on the left, while the other three kinds share the middle. Two
// of those three in one chest would be drawn on top of each other.
constexpr ChestContent kChestContents[] = {
    {EAWard_Coin, 350}, {EAWard_PS, 130}, {EAWard_Stone, 240}, {EAWard_Medal, 240}, {EAWard_Pieces, 240},
};

} // namespace

JLTCLayer* JLTCLayer::create() { return engine::createAutoreleased<JLTCLayer>(); }

bool JLTCLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    _root = engine::LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 98, "ROOT");

    // Nothing beneath reacts while the popup is open.
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, this);
    return true;
}

std::vector<float> JLTCLayer::slotPositions(int count)
{
    // Each row is centred on x 240: four items stand 90 apart, from 105 to 375. Other counts get
    // no slots, so fill() then draws and credits no item.
    switch (count) {
    case 1: return {240};
    case 2: return {160, 320};
    case 3: return {130, 240, 350};
    case 4: return {105, 195, 285, 375};
    default: return {};
    }
}

void JLTCLayer::addAWardToConfig(const AWardItem& item)
{
    progression::credit(*GameConfigData::sharedGameConfigData(), item);
}

// The overloads only pack their arguments into a list. Its order decides both the slots, from left
// to right, and the crediting.
void JLTCLayer::addAWardItem(const AWardItem& a, OKAction ok) { addAWardItems({a}, std::move(ok)); }

void JLTCLayer::addAWardItem(const AWardItem& a, const AWardItem& b, OKAction ok)
{
    addAWardItems({a, b}, std::move(ok));
}

void JLTCLayer::addAWardItem(const AWardItem& a, const AWardItem& b, const AWardItem& c, OKAction ok)
{
    addAWardItems({a, b, c}, std::move(ok));
}

void JLTCLayer::addAWardItem(const AWardItem& a, const AWardItem& b, const AWardItem& c, const AWardItem& d,
                             OKAction ok)
{
    addAWardItems({a, b, c, d}, std::move(ok));
}

void JLTCLayer::addAWardItems(const std::vector<AWardItem>& items, OKAction ok) { fill(items, true, std::move(ok)); }

void JLTCLayer::showAWardItems(const std::vector<AWardItem>& items, OKAction ok) { fill(items, false, std::move(ok)); }

void JLTCLayer::fill(const std::vector<AWardItem>& items, bool creditThem, OKAction ok)
{
    addGXHD(true);
    const std::vector<float> xs = slotPositions(static_cast<int>(items.size()));
    // Items are credited in the same pass that draws them, so one without a slot is not booked
    // either.
    for (std::size_t i = 0; i < items.size() && i < xs.size(); ++i) {
        const AWardItem& item = items[i];
        // An unknown kind has no icon and no crediting; its slot stays empty.
        if (!isAWardKind(item.kind)) {
            NG_LOG_WARN("reward popup: no reward kind %u", static_cast<unsigned>(item.kind));
            continue;
        }
        addItem(EAWard_Item_File_str[item.kind], {xs[i], kItemY}, item.amount);
        if (creditThem) addAWardToConfig(item);
    }
    // One save after the loop covers all the items, as addAWardToConfig() does not save.
    if (creditThem) GameConfigData::sharedGameConfigData()->writeData();
    if (ok)
        setOKClick(std::move(ok));
    else
        setOKClick([this](engine::Ref* sender) { ComomCallback(sender); });
}

void JLTCLayer::addCoin(int amount) { addAWardItem({EAWard_Coin, amount}); }
void JLTCLayer::addStone(int amount) { addAWardItem({EAWard_Stone, amount}); }
void JLTCLayer::addMedal(int amount) { addAWardItem({EAWard_Medal, amount}); }
void JLTCLayer::addEXP(int amount) { addAWardItem({EAWard_EXP, amount}); }

void JLTCLayer::addPS(int amount, bool allowOverCap)
{
    // Does not go through fill(), because the crediting there has no way to pass on
    // `allowOverCap`.
    addGXHD(true);
    addItem(EAWard_Item_File_str[EAWard_PS], {240, kItemY}, amount);
    GameConfigData::sharedGameConfigData()->addCurPS(amount, allowOverCap);
    GameConfigData::sharedGameConfigData()->writeData();
    setOKClick([this](engine::Ref* sender) { ComomCallback(sender); });
}

void JLTCLayer::addGKBaoXiang(GKBaoXiang* shown)
{
    chest = shown;
    // Set before the null check, so that a popup without a chest can still be closed.
    setOKClick([this](engine::Ref* sender) { GKBXCallback(sender); });
    if (!chest) {
        addGXHD(false);
        return;
    }
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // Opening comes before drawing because its outcome picks the header. The contents are drawn in
    // either case, and the store is saved only if the chest was really opened.
    const bool claimable = progression::openStageChest(*data, chest->index) == progression::Outcome::Done;
    addGXHD(claimable);
    for (const AWardItem& item : progression::stageChestContents(*chest)) {
        float x = 0;
        for (const ChestContent& content : kChestContents)
            if (content.kind == item.kind) x = content.x;
        addItem(EAWard_Item_File_str[item.kind], {x, kItemY}, item.amount);
    }
    if (claimable) data->writeData();
}

void JLTCLayer::showZSXYDia(int amount)
{
    // The amount is for display only. Using an add method here would book the diamonds a second
    // time, after progression::grantWish.
    showAWardItems({{EAWard_Diamond, amount}}, [this](engine::Ref* sender) { ZSXYCallback(sender); });
}

void JLTCLayer::showCardAward()
{
    showAWardItems(progression::bronzeCardReward(), [this](engine::Ref* sender) { YKCallback(sender); });
}

void JLTCLayer::addGXHD(bool claimable)
{
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(timeline);
    // A claimable reward plays the popup's timeline from the start under an animated header. An
    // already opened or unearned chest gets a still picture instead, with the timeline parked at
    // frame 13.
    if (claimable) {
        engine::Node* header = engine::LayoutReader::createNode(kHeaderLayout);
        engine::Timeline* headerTimeline = engine::LayoutReader::createTimeline(kHeaderLayout);
        header->setPosition(kHeaderPosition);
        _root->addChild(header, 99, "GXHD");
        header->runAction(headerTimeline);
        headerTimeline->gotoFrameAndPlay(0, false);
        timeline->gotoFrameAndPlay(0, false);
    } else {
        engine::Sprite* opened = engine::Sprite::create(kOpenedHeader);
        opened->setPosition(kHeaderPosition);
        _root->addChild(opened, 99, kOpenedHeaderTag);
        timeline->gotoFrameAndPause(kOpenedHeaderFrame);
    }
}

void JLTCLayer::addItem(const std::string& icon, const engine::Vec2& position, int amount)
{
    engine::Sprite* frame = engine::Sprite::create(kItemFrame);
    frame->setPosition(position);
    _root->addChild(frame, 1);

    engine::Sprite* picture = engine::Sprite::create(icon);
    const engine::Size size = picture->getContentSize();
    // Width and height are scaled separately, so any icon fills 65 by 65: a picture of 130 by 65
    // gets the factors 0.5 and 1. The test keeps an empty picture from causing a division by zero.
    if (size.width > 0 && size.height > 0) picture->setScale(kIconSize / size.width, kIconSize / size.height);
    picture->setPosition(position);
    _root->addChild(picture, 2, "award_icon");

    char text[24];
    std::snprintf(text, sizeof text, "x%d", amount);
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, kAmountFont);
    // Anchored at its right edge, the amount grows to the left as it gets longer. For the slot at
    // 240 that edge stays at x 276.
    label->setAnchorPoint({1.0f, 0.5f});
    label->setPosition(position.x + 36, position.y - 27);
    label->setScale(0.6f);
    _root->addChild(label, 3, "award_amount");
}

void JLTCLayer::setOKClick(OKAction action)
{
    engine::ui::bindButton(_root, "an_queR", std::move(action));
}

void JLTCLayer::ComomCallback(engine::Ref*)
{
    // The level-up popup goes to the parent, since this layer is about to be removed. It books its
    // bonus while being created, so the refresh on the next line already reads the raised values.
    if (getParent()) FighterLVUp::showIfDue(getParent());
    refreshOpener();
    close();
}

void JLTCLayer::GKBXCallback(engine::Ref*)
{
    // The refresh must come before close(): it may use this popup, as the one from ZSXYLayer does,
    // and removal can destroy the popup together with the stored function.
    refreshOpener();
    close();
}

void JLTCLayer::ZSXYCallback(engine::Ref*)
{
    refreshOpener();
    close();
}

void JLTCLayer::YKCallback(engine::Ref*)
{
    refreshOpener();
    close();
}

void JLTCLayer::refreshOpener()
{
    // The refresh is optional, and calling an empty std::function would throw.
    if (_refresh) _refresh();
}

void JLTCLayer::close() { removeFromParent(); }
