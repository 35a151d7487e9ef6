/*
 * Runs the treasure hunt popup, with a limited free draw and a premium draw paid in diamonds. Both
 * buttons let progression make the draw and change the profile, save the result, and hand the
 * drawn item to showDraw. The reward popup's handler then calls updateData, which refreshes the
 * counters, the free button and the looping animation. The animation and the button's state both
 * depend on the number of free hunts left.
 */
#include "game/ui/XBJMLayer.h"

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

#include <cstdio>
#include <vector>

using engine::ui::bindButton;
using engine::ui::bindWidget;

namespace {

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

XBJMLayer* XBJMLayer::create() { return engine::createAutoreleased<XBJMLayer>(); }

bool XBJMLayer::init()
{
    if (!Layer::init()) return false;
    _root = dailypopup::mountLayout(this, kLayout);
    bindWidgets();
    updateData();
    dailypopup::swallowTouches(this);
    return true;
}

void XBJMLayer::bindWidgets()
{
    bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });
    _free = bindButton(_root, "an_xunB", [this](engine::Ref* s) { xunBaoCallback(s); });
    bindButton(_root, "an_gaoJXB", [this](engine::Ref* s) { gaoJXBCallback(s); });
    _freeLeft = bindWidget<engine::ui::TextBMFont>(_root, "zt_jiangQSL");
    _premiumMade = bindWidget<engine::ui::TextBMFont>(_root, "zt_");
    _prizeMark = bindWidget<engine::Node>(_root, "kj_jiangQBZ");
}

// --- refresh from the data store ------------------------------------------------------------------

void XBJMLayer::updateData()
{
    GameConfigData* data = store();
    // In this screen the current lottery's index is used as the number of free hunts left.
    const int left = data->getCurLottery()->index;
    if (_freeLeft) {
        // 24 bytes hold the longest case exactly: two 32-bit numbers of 11 characters, the slash
        // and the closing zero.
        char text[24];
        std::snprintf(text, sizeof text, "%d/%d", left, kFreeTreasureHunts);
        _freeLeft->setString(text);
    }
    dailypopup::setNumber(_premiumMade, data->getHTreasure());
    if (_prizeMark) _prizeMark->setVisible(false);

    // updateData runs again after each draw, so the earlier looping timeline is stopped before a
    // new one starts on the same node.
    _root->stopAllActions();
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(timeline);
    // With no hunts left the button is disabled and frames 0 to 14 loop; otherwise it is enabled
    // and frames 15 to 29 loop.
    if (left <= 0) {
        if (_free) _free->setEnabled(false);
        timeline->gotoFrameAndPlay(0, 14, true);
    } else {
        if (_free) _free->setEnabled(true);
        timeline->gotoFrameAndPlay(15, 29, true);
    }
}

// This returns a drawn item only; paying for the hunt and crediting the prize go through
// progression::huntFree.
AWardItem XBJMLayer::getXunBaoAward() { return progression::drawFreeHunt(); }

AWardItem XBJMLayer::getGaoJXBAward() { return progression::drawPremiumHunt(); }

// --- button handlers ----------------------------------------------------------------------------------

void XBJMLayer::xunBaoCallback(engine::Ref*)
{
    GameConfigData* data = store();
    AWardItem drawn;
    // A refused free hunt ends without a notice, and nothing is saved or shown.
    if (progression::huntFree(*data, &drawn) != progression::Outcome::Done) return;
    data->writeData();
    showDraw(drawn);
}

void XBJMLayer::gaoJXBCallback(engine::Ref*)
{
    GameConfigData* data = store();
    AWardItem drawn;
    std::vector<EFighter_Type> unlocked;
    // The unlock list is filled by the hunt itself and used after the save, once the prize is on
    // show.
    if (progression::huntPremium(*data, &drawn, &unlocked) == progression::Outcome::TooFewDiamonds) {
        notice::show(this, NG_TEXT(kNoticeTooFewDiamonds));
        return;
    }
    data->writeData();
    showDraw(drawn);
    if (!unlocked.empty()) dailypopup::showFighterUnlocks(this, unlocked);
}

void XBJMLayer::CloseCallback(engine::Ref*) { removeFromParent(); }

// --- helpers ------------------------------------------------------------------------------------------

void XBJMLayer::showDraw(const AWardItem& item)
{
    JLTCLayer* reward = JLTCLayer::create();
    // The counters change when the reward's handler runs, not at the draw. The reward is a child
    // of this popup, and it is closed last, after the refreshes that need the popup.
    reward->showAWardItems({item}, [this, reward](engine::Ref*) {
        updateData();
        dailypopup::refreshMenu(this);
        reward->close();
    });
    dailypopup::popIn(reward);
    addChild(reward, 99);
    // The bar is updated at once, so a premium draw's cost shows while the prize is still open.
    dailypopup::refreshTopBar(this);
}
