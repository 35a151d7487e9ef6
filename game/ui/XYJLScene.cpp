/*
 * Shows ten chest buttons whose pictures follow the stored state of each chest. Opening the popup
 * and every later updateData() renew the store first and then read the states, so a button never
 * shows a state from before the renewal. A tap leads through BxCallback to an XYJTCLayer placed on
 * top as a child; after a claim that child calls updateData() here to redraw the chests.
 */
#include "game/ui/XYJLScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/ui/DailyPopup.h"
#include "game/ui/XYJTCLayer.h"

#include <string>

using engine::ui::bindButton;

namespace {

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

XYJLScene* XYJLScene::create() { return engine::createAutoreleased<XYJLScene>(); }

bool XYJLScene::init()
{
    if (!Layer::init()) return false;
    _root = dailypopup::mountLayout(this, kLayout);
    bindWidgets();
    dailypopup::swallowTouches(this);
    updateData();
    return true;
}

void XYJLScene::bindWidgets()
{
    bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });
    // The number in the widget name is the chest index, which BxCallback reads back from the
    // tapped button.
    for (int i = 0; i < kChestCount; ++i)
        _chests[i] = bindButton(_root, "an_" + std::to_string(i), [this](engine::Ref* s) { BxCallback(s); });
}

// --- refresh from the data store ------------------------------------------------------------------

XYJLScene::ChestState XYJLScene::chestState(int index)
{
    return static_cast<ChestState>(progression::nebulaAwardState(*store(), index));
}

std::string XYJLScene::chestPicture(int index, ChestState state)
{
    // Indexes 0 to 2, 3 to 5 and 6 to 8 share a family each, and 9 has its own: index 7 fails the
    // first three tests and gets "TJ".
    const char* family = index < 3 ? "PT" : index < 6 ? "GJ" : index > 8 ? "ZJ" : "TJ";
    return std::string("UI/baoX") + family + "_" + std::to_string(int(state)) + ".png";
}

void XYJLScene::updateData()
{
    store()->ReNewNebulaAward();
    for (int i = 0; i < kChestCount; ++i) {
        // A chest whose button was not found in the layout is skipped and the rest are still
        // drawn.
        if (!_chests[i]) continue;
        const std::string picture = chestPicture(i, chestState(i));
        _chests[i]->loadTextureNormal(picture);
        _chests[i]->loadTexturePressed(picture);
    }
    dailypopup::refreshMenuTopBar(this);
}

// --- button handlers ----------------------------------------------------------------------------------

void XYJLScene::BxCallback(engine::Ref* sender)
{
    const int index = engine::ui::nameIndex(sender);
    if (index < 0 || index >= kChestCount) return;
    XYJTCLayer* detail = XYJTCLayer::create(index);
    // XYJTCLayer refuses a chest without a stored record, and then no popup opens.
    if (!detail) return;
    detail->setPosition(0, 0);
    dailypopup::popIn(detail);
    addChild(detail, 99);
}

void XYJLScene::CloseCallback(engine::Ref*) { removeFromParent(); }
