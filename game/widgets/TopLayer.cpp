/*
 * Shows the shared profile's stamina, coins and diamonds. init loads the layout, binds the widgets
 * and only then fills the labels, because updateData writes through the pointers bindWidgets sets.
 * After that a one-second timer touches the stamina label alone, so changes to coins or diamonds
 * appear only when updateData runs. All plus buttons lead to YHBJCallback, which builds its popup
 * with one factory shared by every bar.
 */
#include "game/widgets/TopLayer.h"

#include "engine/action/Actions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"

#include <cstdio>

namespace {

constexpr const char* kLayout = "tjz.csb";
constexpr const char* kPlusButtons[] = {"tjz_jh1", "tjz_jh2", "tjz_jh3"};

TopLayer::PopupFactory& diamondShopOpener()
{
    // Built on first use, so a registration made during another file's static initialisation finds
    // it ready.
    static TopLayer::PopupFactory factory;
    return factory;
}

std::string staminaText(int stamina)
{
    char text[32];
    // 35 points with a cap of 80 read "35/80"; two ints of any value fit in the 32 bytes.
    std::snprintf(text, sizeof text, "%d/%d", stamina, GameConfigData::kPSCap);
    return text;
}

void setLabel(engine::ui::TextBMFont* label, const std::string& text)
{
    // A label that was not bound is skipped, and the others still update.
    if (label) label->setString(text);
}

} // namespace

TopLayer* TopLayer::create() { return engine::createAutoreleased<TopLayer>(); }

void TopLayer::setDiamondShopOpener(PopupFactory factory) { diamondShopOpener() = std::move(factory); }

bool TopLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    _root = engine::LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root);
    bindWidgets();
    updateData();
    schedule(&TopLayer::PSScheduler, 1.0f);
    return true;
}

void TopLayer::updateAllUnder(engine::Node* root)
{
    if (!root) return;
    if (auto* bar = dynamic_cast<TopLayer*>(root)) bar->updateData();
    // The walk goes on below a bar as well, so bars nested deeper are reached. updateData only
    // sets label texts and leaves the child list being walked unchanged.
    for (engine::Node* child : root->getChildren()) updateAllUnder(child);
}

void TopLayer::bindWidgets()
{
    for (const char* name : kPlusButtons) {
        if (auto* plus = engine::ui::bindWidget<engine::ui::Button>(_root, name))
            plus->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { YHBJCallback(sender, type); });
    }
    _stamina = engine::ui::bindWidget<engine::ui::TextBMFont>(_root, "zt_tiL");
    _coins = engine::ui::bindWidget<engine::ui::TextBMFont>(_root, "zt_jinB");
    _diamonds = engine::ui::bindWidget<engine::ui::TextBMFont>(_root, "zt_zuanS");
}

void TopLayer::updateData()
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    setLabel(_stamina, staminaText(data->getCurPS()));
    setLabel(_coins, std::to_string(data->getCurCoin()));
    setLabel(_diamonds, std::to_string(data->getDiamond()));
}

void TopLayer::PSScheduler(float)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    if (!progression::regainStaminaPoint(*data)) return;
    setLabel(_stamina, staminaText(data->getCurPS()));
}

void TopLayer::YHBJCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type)
{
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    using Type = engine::ui::Widget::TouchEventType;
    if (type == Type::BEGAN) {
        button->setScale(1.2f);
    } else if (type == Type::CANCELED) {
        button->setScale(1.0f);
    } else if (type == Type::ENDED) {
        button->setScale(1.0f);
        if (!diamondShopOpener()) return;   // the shop is not part of this build's screens
        engine::Node* shop = diamondShopOpener()();
        if (!shop) return;
        // Reached only once a popup exists: the early returns above leave the bar's touch setting
        // as it was.
        setTouchEnabled(false);
        shop->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.25f), engine::ScaleTo::create(0.1f, 1.0f)}));
        addChild(shop, 99);
    }
}
