#include "game/ui/YHBJLayer.h"

#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/GameConfigData.h"
#include "game/ui/DailyPopup.h"
#include "game/ui/YKJMLayer.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/TopLayer.h"
#include "game/widgets/Notice.h"
#include "game/widgets/NoticeTexts.h"
#include "game/support/Texts.h"

#include <string>

using engine::ui::bindButton;

namespace {

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

// The goods by slot: kind, amount, price, limited, count, limit.
constexpr DiamondPurchaseItem kGoods[YHBJLayer::kGoodsCount] = {
    {DiamondPurchaseItem::Stone, 5, 30, 1, 0, 1},   {DiamondPurchaseItem::Medal, 50, 30, 1, 0, 1},
    {DiamondPurchaseItem::PS, 60, 30, 1, 0, 1},     {DiamondPurchaseItem::Coin, 8888, 30, 1, 0, 1},
    {DiamondPurchaseItem::EXP, 800, 30, 1, 0, 1},   {DiamondPurchaseItem::Coin, 5000, 50, 0, 0, 0},
};

bool soldOut(const DiamondPurchaseItem& good) { return good.limited && good.count >= good.limit; }

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

YHBJLayer* YHBJLayer::create() { return engine::createAutoreleased<YHBJLayer>(); }

bool YHBJLayer::init()
{
    if (!Layer::init()) return false;
    _root = dailypopup::mountLayout(this, kLayout);
    bindWidgets();
    dailypopup::swallowTouches(this);
    updateData();
    return true;
}

void YHBJLayer::bindWidgets()
{
    bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });
    bindButton(_root, "yhbj_yueK", [this](engine::Ref* s) { YKCallback(s); });
    for (int i = 0; i < kGoodsCount; ++i) {
        auto buy = [this](engine::Ref* s) { DiamondPurchaseCallback(s); };
        _buy[i] = bindButton(_root, "yhbj_an_" + std::to_string(i), buy);
        _tile[i] = bindButton(_root, "yhbj_dk_" + std::to_string(i), buy);
    }
}

// --- refresh from the data store ------------------------------------------------------------------

void YHBJLayer::initData()
{
    GameConfigData* data = store();
    std::copy(kGoods, kGoods + kGoodsCount, _goods);
    const int month = GameConfigData::getSystemMonth(), day = GameConfigData::getSystemDay();
    if (month != data->getMonth() || day != data->getDay()) {
        data->setLimitPurchase(0, 0, 0, 0, 0);
        data->setMonth(month);
        data->setDay(day);
        data->writeData();
    }
    for (int i = 0; i < kLimitedCount; ++i) _goods[i].count = data->getLimitPurchase(i);
}

engine::Vec2 YHBJLayer::soldOutPosition(int slot)
{
    return {float(slot % 3) * 140 + 100, 600.0f - float(slot / 3) * 200};
}

void YHBJLayer::emptyVmarks()
{
    for (const engine::RefPtr<engine::Node>& mark : _soldOut) mark->removeFromParentAndCleanup(true);
    _soldOut.clear();
}

void YHBJLayer::updateData()
{
    initData();
    emptyVmarks();
    for (int i = 0; i < kGoodsCount; ++i) {
        const bool gone = soldOut(_goods[i]);
        if (gone) {
            engine::Sprite* mark = engine::Sprite::create(kSoldOutMark);
            mark->setPosition(soldOutPosition(i));
            _root->addChild(mark, 1);
            _soldOut.emplace_back(mark);
        }
        for (engine::ui::Button* button : {_buy[i], _tile[i]}) {
            if (!button) continue;
            button->setEnabled(!gone);
            button->setBright(!gone);
        }
    }
}

// --- button handlers ----------------------------------------------------------------------------------

void YHBJLayer::DiamondPurchaseCallback(engine::Ref* sender)
{
    const int slot = engine::ui::nameIndex(sender);
    if (slot < 0 || slot >= kGoodsCount) return;
    initData();   // a purchase after midnight counts for the new day
    DiamondPurchaseItem& good = _goods[slot];
    if (soldOut(good)) {
        updateData();
        return;
    }
    if (store()->getDiamond() < good.price) {
        notice::show(this, NG_TEXT(kNoticeTooFewDiamonds));
        return;
    }
    DiamondPurchaseSuccess(good, slot);
}

void YHBJLayer::DiamondPurchaseSuccess(DiamondPurchaseItem& good, int slot)
{
    GameConfigData* data = store();
    data->addDiamond(-good.price);
    ++good.count;
    if (slot < kLimitedCount) data->setLimitPurchase(slot, good.count);
    data->writeData();

    JLTCLayer* reward = JLTCLayer::create();
    reward->setRefresh([this] { onPopupClosed(); });
    switch (good.kind) {
    case DiamondPurchaseItem::Stone: reward->addStone(good.amount); break;
    case DiamondPurchaseItem::Medal: reward->addMedal(good.amount); break;
    case DiamondPurchaseItem::PS: reward->addPS(good.amount, true); break;   // bought stamina may pass the cap
    case DiamondPurchaseItem::Coin: reward->addCoin(good.amount); break;
    default: reward->addEXP(good.amount); break;
    }
    dailypopup::popIn(reward);
    addChild(reward, 99);
    dailypopup::refreshTopBar(this);
    updateData();
}

void YHBJLayer::YKCallback(engine::Ref*)
{
    YKJMLayer* card = YKJMLayer::create();
    if (!card) return;
    dailypopup::popIn(card);
    addChild(card, 99);
}

void YHBJLayer::CloseCallback(engine::Ref*)
{
    // Opened from the top bar, which stops taking touches while its shop is up.
    if (auto* top = dynamic_cast<TopLayer*>(getParent())) top->setTouchEnabled(true);
    removeFromParent();
}

// --- helpers ------------------------------------------------------------------------------------------

void YHBJLayer::onPopupClosed()
{
    dailypopup::refreshTopBar(this);
    dailypopup::refreshMenu(this);
}
