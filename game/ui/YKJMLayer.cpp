#include "game/ui/YKJMLayer.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
#include "game/ui/DailyPopup.h"
#include "game/ui/DailyTexts.h"
#include "game/widgets/JLTCLayer.h"
#include "game/support/Texts.h"

using engine::ui::bindButton;
using engine::ui::bindWidget;

namespace {

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

YKJMLayer* YKJMLayer::create() { return engine::createAutoreleased<YKJMLayer>(); }

bool YKJMLayer::init()
{
    if (!Layer::init()) return false;
    _root = dailypopup::mountLayout(this, kLayout);
    bindWidgets();
    dailypopup::swallowTouches(this);
    updateData();
    return true;
}

void YKJMLayer::bindWidgets()
{
    bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });
    _claim = bindButton(_root, "an_yueK_0", [this](engine::Ref* s) { bronzeCardLQ(s); });
    _state = _claim ? bindWidget<engine::ui::TextBMFont>(_claim, "zt_yueK_0") : nullptr;
}

// --- refresh from the data store ------------------------------------------------------------------

YKJMLayer::CardStatus YKJMLayer::getbronzeCardStatus()
{
    GameConfigData* data = store();
    if (data->getNovDaily()->index < kGrantedAtNoviceCount) return NotGranted;
    const Daily& card = *data->getBronzeCardDaily();
    // The last of the thirty claims leaves the card finished at once, not due tomorrow.
    if (card.index <= 0) return Finished;
    if (dailypopup::isToday(card)) return ClaimedToday;
    return Claimable;
}

void YKJMLayer::updateData()
{
    const CardStatus status = getbronzeCardStatus();
    engine::Node* hint = _root->getChildByName(kHintName);
    if (status == Claimable) {
        dailypopup::setText(_state, NG_TEXT(kDailyClaim));
        if (!hint && _claim) {
            hint = engine::LayoutReader::createNode(kHintLayout);
            _root->addChild(hint, 1, kHintName);
            hint->setPosition(_claim->getPosition());
            engine::Timeline* pulse = engine::LayoutReader::createTimeline(kHintLayout);
            hint->runAction(pulse);
            pulse->gotoFrameAndPlay(0, 14, true);
        }
        if (_claim) {
            _claim->setEnabled(true);
            _claim->setBright(true);
        }
        return;
    }
    if (_claim) {
        _claim->setEnabled(false);
        _claim->setBright(false);
    }
    if (hint) hint->removeFromParentAndCleanup(true);
    dailypopup::setText(_state, status == NotGranted ? NG_TEXT(kCardUnlocksTomorrow)
                                 : status == Finished ? NG_TEXT(kCardFinished)
                                                      : NG_TEXT(kCardClaimTomorrow));
}

// --- button handlers ----------------------------------------------------------------------------------

void YKJMLayer::bronzeCardLQ(engine::Ref*)
{
    if (getbronzeCardStatus() != Claimable) return;
    GameConfigData* data = store();
    Daily card = *data->getBronzeCardDaily();
    card.month = GameConfigData::getSystemMonth();
    card.day = GameConfigData::getSystemDay();
    card.index = card.index > 0 ? card.index - 1 : 0;
    data->setBronzeCardDaily(&card);
    data->writeData();

    JLTCLayer* reward = JLTCLayer::create();
    reward->setRefresh([reward] { dailypopup::refreshMenu(reward); });
    reward->addCardAward(kCoins, kMedals, kStones);
    dailypopup::popIn(reward);
    addChild(reward, 99);
    dailypopup::refreshTopBar(this);
    updateData();
}

void YKJMLayer::CloseCallback(engine::Ref*) { removeFromParent(); }
