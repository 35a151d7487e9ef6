/*
 * Offers the bronze card's daily claim and shows its status in the text of the claim button.
 * updateData() asks progression for the status on each call and enables the button with a pulsing
 * hint, or disables it and removes the hint. bronzeCardLQ claims, saves, opens the reward popup
 * and calls updateData() again, so the button follows the new status.
 */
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
    // The label sits inside the button, so it is searched for there; without the button it stays
    // null.
    _state = _claim ? bindWidget<engine::ui::TextBMFont>(_claim, "zt_yueK_0") : nullptr;
}

// --- refresh from the data store ------------------------------------------------------------------

YKJMLayer::CardStatus YKJMLayer::getbronzeCardStatus()
{
    // The cast holds because each CardStatus value is defined from the progression value of the
    // same name.
    return static_cast<CardStatus>(progression::bronzeCardStatus(*store()));
}

void YKJMLayer::updateData()
{
    const CardStatus status = getbronzeCardStatus();
    // Looked up by name on every call instead of being kept in a member, so a hint from an earlier
    // redraw is reused and never doubled.
    engine::Node* hint = _root->getChildByName(kHintName);
    if (status == Claimable) {
        dailypopup::setText(_state, NG_TEXT(kDailyClaim));
        if (!hint && _claim) {
            hint = engine::LayoutReader::createNode(kHintLayout);
            _root->addChild(hint, 1, kHintName);
            // The hint is a child of the root, as the button's position is used unchanged to lay
            // it over the button.
            hint->setPosition(_claim->getPosition());
            engine::Timeline* pulse = engine::LayoutReader::createTimeline(kHintLayout);
            hint->runAction(pulse);
            // Loops over frames 0 to 14 until the hint is removed.
            pulse->gotoFrameAndPlay(0, 14, true);
        }
        if (_claim) {
            _claim->setEnabled(true);
            _claim->setBright(true);
        }
        return;
    }
    // The three remaining statuses all block the claim and differ only in their text.
    if (_claim) {
        _claim->setEnabled(false);
        _claim->setBright(false);
    }
    if (hint) hint->removeFromParentAndCleanup(true);
    // With Claimable handled above, the last text is left for ClaimedToday.
    dailypopup::setText(_state, status == NotGranted ? NG_TEXT(kCardUnlocksTomorrow)
                                 : status == Finished ? NG_TEXT(kCardFinished)
                                                      : NG_TEXT(kCardClaimTomorrow));
}

// --- button handlers ----------------------------------------------------------------------------------

void YKJMLayer::bronzeCardLQ(engine::Ref*)
{
    GameConfigData* data = store();
    // The claim itself decides, not the button's look: if it is refused, nothing is saved and no
    // reward popup appears.
    if (progression::claimBronzeCard(*data) != progression::Outcome::Done) return;
    data->writeData();

    JLTCLayer* reward = JLTCLayer::create();
    // Captures the popup and not this layer, so the refresh starts from the popup's own place in
    // the tree.
    reward->setRefresh([reward] { dailypopup::refreshMenu(reward); });
    reward->showCardAward();
    dailypopup::popIn(reward);
    addChild(reward, 99);
    dailypopup::refreshTopBar(this);
    updateData();
}

void YKJMLayer::CloseCallback(engine::Ref*) { removeFromParent(); }
