/*
 * Sells the goods of the diamond shop and keeps the tiles in step with the stored counts.
 * initData() reads the goods into _goods, renewing the day first, and updateData() draws sold-out
 * marks and button states from that copy. A purchase goes through progression, is saved, reloads
 * _goods, and then shows the reward popup before redrawing. Purchases and closed reward popups
 * also refresh the top bar.
 */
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
        // Both the buy button and the tile of a slot start the same purchase; the number ending
        // either name tells DiamondPurchaseCallback which slot was meant.
        auto buy = [this](engine::Ref* s) { DiamondPurchaseCallback(s); };
        _buy[i] = bindButton(_root, "yhbj_an_" + std::to_string(i), buy);
        _tile[i] = bindButton(_root, "yhbj_dk_" + std::to_string(i), buy);
    }
}

// --- refresh from the data store ------------------------------------------------------------------

void YHBJLayer::initData()
{
    GameConfigData* data = store();
    // The store is written only when the renewal reports a change, so an ordinary redraw costs no
    // save.
    if (progression::renewShopDay(*data)) data->writeData();
    for (int i = 0; i < kGoodsCount; ++i) _goods[i] = progression::shopGood(*data, i);
}

engine::Vec2 YHBJLayer::soldOutPosition(int slot)
{
    // Three slots to a row, left to right and then downwards. Slot 4 is column 1 of row 1, which
    // gives x = 140 + 100 = 240 and y = 600 - 200 = 400.
    return {float(slot % 3) * 140 + 100, 600.0f - float(slot / 3) * 200};
}

void YHBJLayer::emptyVmarks()
{
    // The vector holds a reference to each mark, so the nodes stay valid while they are detached;
    // clear() then lets them go.
    for (const engine::RefPtr<engine::Node>& mark : _soldOut) mark->removeFromParentAndCleanup(true);
    _soldOut.clear();
}

void YHBJLayer::updateData()
{
    initData();
    // Old marks go before new ones are added, otherwise each redraw would pile another mark on a
    // sold-out slot.
    emptyVmarks();
    for (int i = 0; i < kGoodsCount; ++i) {
        const bool gone = _goods[i].soldOut();
        if (gone) {
            engine::Sprite* mark = engine::Sprite::create(kSoldOutMark);
            mark->setPosition(soldOutPosition(i));
            _root->addChild(mark, 1);
            _soldOut.emplace_back(mark);
        }
        // Either button may be missing from the layout. Disabling both keeps a sold-out good from
        // being bought through its tile.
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
    GameConfigData* data = store();
    if (progression::renewShopDay(*data)) data->writeData();   // a purchase after midnight counts for the new day
    switch (progression::buyShopGood(*data, slot)) {
    case progression::Outcome::Done:
        data->writeData();
        // Reads the goods again so that the item passed on carries the counts after this purchase.
        initData();
        DiamondPurchaseSuccess(_goods[slot], slot);
        return;
    case progression::Outcome::TooFewDiamonds:
        notice::show(this, NG_TEXT(kNoticeTooFewDiamonds));
        return;
    // Other refusals redraw the shop, since the tiles on screen may no longer match the store, for
    // example after the day was renewed just above.
    default: updateData(); return;
    }
}

void YHBJLayer::DiamondPurchaseSuccess(const DiamondPurchaseItem& good, int)
{
    JLTCLayer* reward = JLTCLayer::create();
    // Set before the popup is shown; the call-back uses this layer, which is the popup's parent.
    reward->setRefresh([this] { onPopupClosed(); });
    reward->showAWardItems({progression::shopGoodReward(good)});
    dailypopup::popIn(reward);
    addChild(reward, 99);
    dailypopup::refreshTopBar(this);
    // Redraws the tiles at once, without waiting for the reward popup to close, so a good that has
    // just sold out is already disabled beneath it.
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
    // Comes last because it detaches the layer, after which getParent() would no longer lead to
    // the top bar.
    removeFromParent();
}

// --- helpers ------------------------------------------------------------------------------------------

void YHBJLayer::onPopupClosed()
{
    dailypopup::refreshTopBar(this);
    dailypopup::refreshMenu(this);
}
