#include "game/ui/XBJMLayer.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/Random.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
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

// Draws one of the six rewards; the amounts are drawn in slot order before the pick.
AWardItem pick(const AWardItem (&slots)[6]) { return slots[getRand(0, 5)]; }

bool fighterLocked(EFighter_Type type) { return store()->getFighter(type)->mCurLevel <= 0; }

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
    const int left = data->getCurLottery()->index;
    if (_freeLeft) {
        char text[24];
        std::snprintf(text, sizeof text, "%d/%d", left, kFreeTreasureHunts);
        _freeLeft->setString(text);
    }
    dailypopup::setNumber(_premiumMade, data->getHTreasure());
    if (_prizeMark) _prizeMark->setVisible(false);

    _root->stopAllActions();
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(timeline);
    if (left <= 0) {
        if (_free) _free->setEnabled(false);
        timeline->gotoFrameAndPlay(0, 14, true);
    } else {
        if (_free) _free->setEnabled(true);
        timeline->gotoFrameAndPlay(15, 29, true);
    }
}

AWardItem XBJMLayer::getXunBaoAward()
{
    setsrand();
    AWardItem slots[6];
    slots[0] = {EAWard_Stone, getRand(2, 5)};
    slots[1] = {EAWard_Medal, getRand(10, 50)};
    slots[2] = {EAWard_Pieces, 1};
    slots[3] = {EAWard_SecKill, 1};
    slots[4] = {EAWard_Invincibility, 1};
    slots[5] = {EAWard_Coin, 888};
    return pick(slots);
}

AWardItem XBJMLayer::getGaoJXBAward()
{
    setsrand();
    AWardItem slots[6];
    slots[0] = {EAWard_Stone, getRand(30, 50)};
    slots[1] = {EAWard_Medal, getRand(300, 600)};
    slots[2] = {EAWard_Pieces, getRand(3, 5)};
    slots[3] = {EAWard_SecKill, getRand(3, 8)};
    slots[4] = {EAWard_Invincibility, getRand(3, 8)};
    slots[5] = {EAWard_Coin, 38888};
    return pick(slots);
}

// --- button handlers ----------------------------------------------------------------------------------

void XBJMLayer::xunBaoCallback(engine::Ref*)
{
    GameConfigData* data = store();
    Daily hunts = *data->getCurLottery();
    if (hunts.index <= 0) return;
    --hunts.index;
    data->setCurLottery(&hunts);
    showDraw(getXunBaoAward());
}

void XBJMLayer::gaoJXBCallback(engine::Ref*)
{
    GameConfigData* data = store();
    if (data->getDiamond() < kPremiumPrice) {
        notice::show(this, NG_TEXT(kNoticeTooFewDiamonds));
        return;
    }
    const bool fourthLocked = fighterLocked(EFighter_Forth);
    data->addDiamond(-kPremiumPrice);
    data->addHTreasure(1);   // the tenth premium hunt unlocks a fighter
    showDraw(getGaoJXBAward());
    if (fourthLocked && !fighterLocked(EFighter_Forth)) dailypopup::showFighterUnlocks(this, {EFighter_Forth});
}

void XBJMLayer::CloseCallback(engine::Ref*) { removeFromParent(); }

// --- helpers ------------------------------------------------------------------------------------------

void XBJMLayer::showDraw(const AWardItem& item)
{
    JLTCLayer* reward = JLTCLayer::create();
    reward->addAWardItem(item, [this, reward](engine::Ref*) {
        updateData();
        dailypopup::refreshMenu(this);
        reward->close();
    });
    dailypopup::popIn(reward);
    addChild(reward, 99);
    dailypopup::refreshTopBar(this);
}
