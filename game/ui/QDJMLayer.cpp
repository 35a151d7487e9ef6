/*
 * Runs the daily sign-in popup, which has a novice track and a cyclic track on two tabs. Show() is
 * the centre: it throws away the current layout, mounts the one for the chosen tab, rebinds the
 * widgets and draws stamps and button text from the store's records. A claim goes through
 * progression, is saved, refreshes the top bar and calls Show() again before any unlocked fighter
 * is announced. When the close button is hidden, the claim button doubles as the exit once both
 * tracks are done for the day, and it pulses to say so.
 */
#include "game/ui/QDJMLayer.h"

#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/DeviceListeners.h"
#include "engine/input/KeyEvent.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/ui/DailyPopup.h"
#include "game/ui/DailyTexts.h"
#include "game/support/Texts.h"

using engine::ui::bindButton;
using engine::ui::bindWidget;

namespace {

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

// Lets showWayOut recognise a pulse that is already running on the claim button.
constexpr int kWayOutPulseTag = 7;
constexpr float kWayOutPulseScale = 1.08f;
constexpr float kWayOutPulseSeconds = 0.6f;   // each way

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

QDJMLayer* QDJMLayer::create() { return engine::createAutoreleased<QDJMLayer>(); }

bool QDJMLayer::init()
{
    if (!Layer::init()) return false;
    // Set before updateData(), because Show() reads it while building the first layout.
    _closeHidden = false;
    dailypopup::swallowTouches(this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::KeyEvent* event) {
        if (key == engine::KeyCode::Escape) backKeyPressed(event);
    };
    // Scene graph priority ties the listener to this layer.
    getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    updateData();
    return true;
}

bool QDJMLayer::isAllClaimedToday()
{
    const Daily& novice = *store()->getNovDaily();
    // A completed novice track counts as done on every later day; otherwise it would never let the
    // popup be left.
    const bool noviceDone = dailypopup::isToday(novice) || novice.index > kNoviceSignInDays - 1;
    return noviceDone && dailypopup::isToday(*store()->getCycDaily());
}

void QDJMLayer::updateData()
{
    // Opens on the novice tab while that track has days left, and on the cyclic one afterwards.
    Show(store()->getNovDaily()->index <= kNoviceSignInDays - 1 ? QDTYPE_NOV : QDTYPE_CYC);
}

// Rows of three at x 102, 240 and 378; slot 6 stands alone in the third row and is centred at 240.
float QDJMLayer::stampX(int slot) { return slot == 6 ? 240.0f : float(slot % 3) * 138 + 102; }

// Integer division picks the row: slots 0 to 2 are at 577.5, 3 to 5 at 401.5 and slot 6 at 225.5.
float QDJMLayer::stampY(int slot) { return 577.5f - float(slot / 3) * 176; }

void QDJMLayer::Show(QDTYPE tab)
{
    // The old widgets go with their root, so every bound pointer is stale until bindWidgets has
    // run on the new layout.
    if (_root) _root->removeFromParentAndCleanup(true);
    GameConfigData* data = store();
    const Daily& novice = *data->getNovDaily();
    const Daily& cycle = *data->getCycDaily();
    // The novice tab exists only while its track can still be shown.
    if (tab == QDTYPE_NOV && novice.index > kNoviceSignInDays) tab = QDTYPE_CYC;
    _tab = tab;
    _root = dailypopup::mountLayout(this, tab == QDTYPE_NOV ? kNoviceLayout : kCyclicLayout);
    bindWidgets(tab);

    engine::ui::TextBMFont* claimText = _claimText;
    if (tab == QDTYPE_NOV) {
        addStamps(novice.index);
        dailypopup::setText(claimText, dailypopup::isToday(novice) ? NG_TEXT(kDailyClaimed) : NG_TEXT(kDailyClaim));
    } else {
        // The cyclic index keeps counting, and the remainder is the place in the current round.
        // With seven days, index 10 shows 3 stamps; index 14 shows all 7 on the day it was claimed
        // and none the day after.
        int shown = cycle.index % kNoviceSignInDays;
        if (dailypopup::isToday(cycle)) {
            dailypopup::setText(claimText, NG_TEXT(kDailyClaimed));
            if (shown == 0 && cycle.index > 0) shown = kNoviceSignInDays;   // the cycle's last day was just claimed
        } else {
            dailypopup::setText(claimText, NG_TEXT(kDailyClaim));
        }
        addStamps(shown);
        if (novice.index > kNoviceSignInDays - 1) {
            // The novice track is complete: its tab button goes, the cyclic one takes its place.
            if (_noviceTab && _cyclicTab) _cyclicTab->setPosition(_noviceTab->getPosition());
            if (_noviceTab) _noviceTab->setVisible(false);
        }
    }
    // A fresh layout brings its own close button, so the hiding has to be repeated after each
    // rebuild.
    if (_close && _closeHidden) _close->setVisible(false);
    // Comes after the binding, since the new claim button has no pulse yet.
    showWayOut();
}

void QDJMLayer::showWayOut()
{
    _wayOutShown = _closeHidden && _claim && isAllClaimedToday();
    // Both Show() and hideClose() lead here. A second pulse would also read the scale in mid-swing
    // and take that as the resting size.
    if (!_wayOutShown || _claim->getActionByTag(kWayOutPulseTag)) return;
    // The pulse is relative to the layout's scale: a button at 0.5 swings between 0.5 and 0.54.
    const float scale = _claim->getScale();
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kWayOutPulseSeconds, scale * kWayOutPulseScale),
                                  engine::ScaleTo::create(kWayOutPulseSeconds, scale)}));
    pulse->setTag(kWayOutPulseTag);
    _claim->runAction(pulse);
}

void QDJMLayer::backKeyPressed(engine::KeyEvent* event)
{
    // With the close button shown, the back key is its tap (nothing here takes it).
    if (!_closeHidden || !isRunning()) return;
    // The key is taken even when nothing follows, so it goes no further than this popup.
    event->stopPropagation();
    if (!isAllClaimedToday()) return;   // still left by claiming
    // With both tracks done, either handler finds nothing to claim and closes the popup, so the
    // back key acts as the pulsing button does.
    if (_tab == QDTYPE_NOV) XinSLQCallback(nullptr);
    else XunHLQCallback(nullptr);
}

void QDJMLayer::bindWidgets(QDTYPE tab)
{
    if (tab == QDTYPE_NOV)
        _claim = bindButton(_root, "an_lingQ", [this](engine::Ref* s) { XinSLQCallback(s); });
    else
        _claim = bindButton(_root, "an_lingQ", [this](engine::Ref* s) { XunHLQCallback(s); });
    _claimText = _claim ? bindWidget<engine::ui::TextBMFont>(_claim, "lingQ") : nullptr;
    _close = bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });
    _cyclicTab = bindButton(_root, "an_xunHQD", [this](engine::Ref* s) { XunHQDCallback(s); });
    _noviceTab = bindButton(_root, "an_xinSQD", [this](engine::Ref* s) { XinSQDCallback(s); });
}

void QDJMLayer::addStamps(int count)
{
    // Stops at the last slot even if the count is higher, and a count of 0 draws none.
    for (int slot = 0; slot < count && slot < kNoviceSignInDays; ++slot) {
        engine::Sprite* stamp = engine::Sprite::create(kStamp);
        stamp->setPosition(stampX(slot), stampY(slot));
        _root->addChild(stamp, 1, "qdjm_stamp");
    }
}

void QDJMLayer::hideClose()
{
    // Remembered as well as applied, so that later rebuilds keep the button hidden.
    _closeHidden = true;
    if (_close) _close->setVisible(false);
    showWayOut();
}

void QDJMLayer::updateTop() { dailypopup::refreshTopBar(this); }

void QDJMLayer::novSign(int count) { progression::giveNoviceDay(*store(), count); }

void QDJMLayer::cycSign(int count) { progression::giveCycleDay(*store(), count); }

// --- button handlers ----------------------------------------------------------------------------------

void QDJMLayer::XinSLQCallback(engine::Ref*)
{
    GameConfigData* data = store();
    const Daily novice = *data->getNovDaily();
    // With no novice day to claim, the button moves the player on: to the cyclic tab if that is
    // still open today, otherwise out of the popup.
    if (dailypopup::isToday(novice) || novice.index > kNoviceSignInDays - 1) {
        if (dailypopup::isToday(*data->getCycDaily())) removeFromParent();
        else Show(QDTYPE_CYC);
        return;
    }
    std::vector<EFighter_Type> unlocked;
    // Fills the list with the fighters this day unlocked. Saving follows at once so the claim is
    // on record before anything is redrawn, and the announcement waits until Show() has put the
    // new layout in place.
    progression::signInNovice(*data, &unlocked);
    data->writeData();
    updateTop();
    Show(QDTYPE_NOV);
    announceUnlocks(unlocked);
}

void QDJMLayer::XunHLQCallback(engine::Ref*)
{
    GameConfigData* data = store();
    const Daily cycle = *data->getCycDaily();
    // Claimed already, so the button serves as the exit.
    if (dailypopup::isToday(cycle)) {
        removeFromParent();
        return;
    }
    std::vector<EFighter_Type> unlocked;
    // Same order as for the novice track: claim, save, refresh, rebuild, announce.
    progression::signInCycle(*data, &unlocked);
    data->writeData();
    updateTop();
    Show(QDTYPE_CYC);
    announceUnlocks(unlocked);
}

void QDJMLayer::XinSQDCallback(engine::Ref*) { Show(QDTYPE_NOV); }

void QDJMLayer::XunHQDCallback(engine::Ref*) { Show(QDTYPE_CYC); }

void QDJMLayer::CloseCallback(engine::Ref*) { removeFromParent(); }

// --- helpers ------------------------------------------------------------------------------------------

void QDJMLayer::announceUnlocks(std::vector<EFighter_Type> unlocked)
{
    // Most claims unlock nobody, and then the menu needs no refresh from here. After an unlock it
    // does, because the menu behind the popup was drawn while the fighter was still locked.
    if (unlocked.empty()) return;
    dailypopup::showFighterUnlocks(this, unlocked);
    dailypopup::refreshMenu(this);
}
