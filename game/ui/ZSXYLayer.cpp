/*
 * Runs the wishing popup around one flag, `busy`. A tap on the wish button pays and saves, plays
 * the wish frames of the layout, and the last frame leads to payOut(), which grants the diamonds,
 * saves again and opens a JLTCLayer above this one. Its OK button runs the refresh stored there,
 * so updateDate() shows the next grade and clears `busy`. All amounts are read from the data store
 * at each refresh; the popup keeps none itself.
 */
#include "game/ui/ZSXYLayer.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/ui/DailyPopup.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/Notice.h"
#include "game/widgets/NoticeTexts.h"
#include "game/support/Texts.h"

using engine::ui::bindButton;
using engine::ui::bindWidget;

namespace {

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

const engine::Vec2 kHintPosition{239.5f, 311.5f};

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

ZSXYLayer* ZSXYLayer::create() { return engine::createAutoreleased<ZSXYLayer>(); }

bool ZSXYLayer::init()
{
    if (!Layer::init()) return false;
    _root = dailypopup::mountLayout(this, kLayout);
    bindWidgets();
    dailypopup::swallowTouches(this);
    updateDate();
    return true;
}

void ZSXYLayer::bindWidgets()
{
    bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });
    _wish = bindButton(_root, "an_xuY", [this](engine::Ref* s) { XYCallback(s); });
    _shownMax = bindWidget<engine::ui::TextBMFont>(_root, "zt_zuiDHD");
    _price = bindWidget<engine::ui::TextBMFont>(_root, "zt_benCXH");
    _noneLeft = bindWidget<engine::Node>(_root, "kj_huiG");
}

// --- refresh from the data store ------------------------------------------------------------------

void ZSXYLayer::updateDate()
{
    GameConfigData* data = store();
    // Ends the timeline left over from the last wish. The new one loops over the range 0 to 0,
    // which holds the layout at its rest frame.
    _root->stopAllActions();
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 0, true);

    engine::Node* hint = _root->getChildByName(kHintName);
    if (const DiamondLottery* grade = data->getCurDiamondLotterys()) {
        dailypopup::setNumber(_shownMax, grade->shownMax);
        dailypopup::setNumber(_price, grade->cost);
        // The hint is up only while the wish is affordable; diamonds equal to the price are
        // enough. Looking it up by name keeps repeated refreshes from stacking a second one.
        if (data->getDiamond() < grade->cost) {
            if (hint) hint->removeFromParentAndCleanup(true);
        } else if (!hint) {
            hint = engine::LayoutReader::createNode(kHintLayout);
            _root->addChild(hint, 1, kHintName);
            hint->setPosition(kHintPosition);
            engine::Timeline* pulse = engine::LayoutReader::createTimeline(kHintLayout);
            hint->runAction(pulse);
            pulse->gotoFrameAndPlay(0, 14, true);
        }
        if (_wish) _wish->setVisible(true);
        if (_noneLeft) _noneLeft->setVisible(false);
    } else {
        if (hint) hint->removeFromParentAndCleanup(true);
        if (_wish) _wish->setVisible(false);
        if (_noneLeft) _noneLeft->setVisible(true);
    }
    busy = false;
}

// --- button handlers ----------------------------------------------------------------------------------

void ZSXYLayer::XYCallback(engine::Ref*)
{
    if (busy) return;
    // Set before paying, so that a second tap during the animation cannot pay again. A refused
    // payment has to clear it, as no animation or refresh follows.
    busy = true;
    GameConfigData* data = store();
    const progression::Outcome paid = progression::payWish(*data);
    if (paid != progression::Outcome::Done) {
        if (paid == progression::Outcome::TooFewDiamonds) notice::show(this, NG_TEXT(kNoticeTooFewDiamonds));
        busy = false;
        return;
    }
    data->writeData();
    dailypopup::refreshTopBar(this);

    _root->stopAllActions();
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(timeline);
    // Must be reset before playback: payOut() returns at once while it is true.
    paidOut = false;
    timeline->setLastFrameCallFunc([this] { payOut(); });
    timeline->gotoFrameAndPlay(kWishFirstFrame, kWishLastFrame, false);
}

void ZSXYLayer::CloseCallback(engine::Ref*)
{
    // The payout hangs on a timeline run by `_root`, so leaving in mid-wish would drop it after
    // the price was paid.
    if (busy) return;
    removeFromParent();
}

// --- helpers ------------------------------------------------------------------------------------------

void ZSXYLayer::payOut()
{
    if (paidOut) return;
    paidOut = true;
    GameConfigData* data = store();
    const int amount = progression::grantWish(*data);
    // Without a reward popup no refresh will follow, so `busy` is cleared here.
    if (amount <= 0) {
        busy = false;
        return;
    }
    data->writeData();
    JLTCLayer* reward = JLTCLayer::create();
    // `reward` may be captured by its own refresh because its OK handler calls the refresh before
    // it closes.
    reward->setRefresh([this, reward] {
        updateDate();
        dailypopup::refreshTopBar(this);
        dailypopup::refreshMenu(reward);
    });
    reward->showZSXYDia(amount);
    reward->setPosition(0, 0);
    dailypopup::popIn(reward);
    addChild(reward, 99);
}
