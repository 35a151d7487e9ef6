/*
 * Shows one chest's amounts and picture, and switches its widgets between locked, claimable and
 * claimed. create(index) fixes the chest; updateData() copies its record and state into the
 * members and rebuilds the picture, mark and header from them. LingQuCallback claims through
 * progression, saves, redraws this popup and then the XYJLScene found among its ancestors, so both
 * show the same state.
 */
#include "game/ui/XYJTCLayer.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/ui/DailyPopup.h"
#include "game/ui/XYJLScene.h"

#include <string>

using engine::ui::bindButton;
using engine::ui::bindWidget;

namespace {

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

const engine::Vec2 kPicturePosition{76.5f, 538.5f};
const engine::Vec2 kHeaderPosition{240, 520};
constexpr const char* kHeaderName = "gongXHD";

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

XYJTCLayer* XYJTCLayer::create(int index) { return engine::createAutoreleased<XYJTCLayer>(index); }

bool XYJTCLayer::init(int chest)
{
    // The record is checked before anything is mounted, so a chest without one fails here and no
    // half-built popup is left.
    if (!Layer::init() || !store()->getNebulaAward(chest)) return false;
    // Must be set before updateData(), which looks up both the record and the state by this index.
    index = chest;
    _root = dailypopup::mountLayout(this, kLayout);
    bindWidgets();
    dailypopup::swallowTouches(this);
    updateData();
    return true;
}

void XYJTCLayer::bindWidgets()
{
    bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });
    _diamonds = bindWidget<engine::ui::TextBMFont>(_root, "zt_zuanS");
    _stones = bindWidget<engine::ui::TextBMFont>(_root, "zt_baoS");
    _medals = bindWidget<engine::ui::TextBMFont>(_root, "zt_xunZ");
    _claim = bindButton(_root, "an_lingQ", [this](engine::Ref* s) { LingQuCallback(s); });
    _lockedHint = bindWidget<engine::Node>(_root, "kj_xingYJL");
    _clearHint = bindWidget<engine::Node>(_root, "kj_tongGHLQ");
    _renewHint = bindWidget<engine::Node>(_root, "kj_meiZSX");
}

// --- refresh from the data store ------------------------------------------------------------------

void XYJTCLayer::updateData()
{
    const NebulaAward* award = store()->getNebulaAward(index);
    if (!award) return;
    // A copy for display: the claim does not rely on it but asks progression again.
    state = XYJLScene::chestState(index);
    diamonds = award->diamonds;
    stones = award->stones;
    medals = award->medals;
    picture = award->picture;
    dailypopup::setNumber(_diamonds, diamonds);
    dailypopup::setNumber(_stones, stones);
    dailypopup::setNumber(_medals, medals);

    // One chest picture, however often the popup is redrawn.
    if (_pictureSprite) _pictureSprite->removeFromParentAndCleanup(true);
    engine::Sprite* sprite = engine::Sprite::create("fontPNG/xyjl_" + std::to_string(picture) + "Y.png");
    sprite->setPosition(kPicturePosition);
    _root->addChild(sprite, 1);
    // A plain pointer to a child owned by the root, kept so that the next redraw can take this
    // picture away before adding another.
    _pictureSprite = sprite;
    // Removed whatever the state, so the claimed branch below can add its mark without stacking a
    // second one, and a chest that is no longer claimed loses it.
    if (engine::Node* mark = _root->getChildByTag(kClaimedMarkTag)) mark->removeFromParentAndCleanup(true);

    // Tolerates widgets missing from the layout, so the branches below need no null checks of
    // their own.
    auto show = [](engine::Node* node, bool visible) {
        if (node) node->setVisible(visible);
    };
    if (state == XYJLScene::Locked) {
        show(_claim, false);
        show(_renewHint, false);
        show(_lockedHint, true);
        show(_clearHint, true);
    } else if (state == XYJLScene::Claimable) {
        show(_renewHint, false);
        show(_lockedHint, false);
        show(_clearHint, false);
        show(_claim, true);
        // The layout's own animation starts again from frame 0 and plays once, on every redraw in
        // the claimable state.
        engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayout);
        _root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        // The name serves as the guard: a redraw while the chest is still claimable finds the
        // header already there and adds no second one.
        if (!_root->getChildByName(kHeaderName)) {
            engine::Node* header = engine::LayoutReader::createNode(kHeaderLayout);
            header->setPosition(kHeaderPosition);
            _root->addChild(header, 99, kHeaderName);
            engine::Timeline* headerTimeline = engine::LayoutReader::createTimeline(kHeaderLayout);
            header->runAction(headerTimeline);
            headerTimeline->gotoFrameAndPlay(0, false);
        }
    } else {
        // The header and the claimed mark use the same position, so the header left from the
        // claimable state has to go before the mark is added.
        if (engine::Node* header = _root->getChildByName(kHeaderName)) header->removeFromParentAndCleanup(true);
        engine::Sprite* mark = engine::Sprite::create(kClaimedMark);
        mark->setPosition(kHeaderPosition);
        _root->addChild(mark, 99, kClaimedMarkTag);
        show(_claim, false);
        show(_clearHint, false);
        show(_lockedHint, false);
        show(_renewHint, true);
    }
}

// --- button handlers ----------------------------------------------------------------------------------

void XYJTCLayer::LingQuCallback(engine::Ref*)
{
    GameConfigData* data = store();
    // Read afresh: only a claimable chest pays, and only once.
    if (progression::claimNebulaAward(*data, index) != progression::Outcome::Done) return;
    // Saved straight after the claim and before any redraw, so the payment and the claimed state
    // reach the store together.
    data->writeData();
    updateData();
    // Walks up through the parents instead of assuming the direct one is the chest list; if none
    // is found, this popup alone is redrawn.
    for (engine::Node* up = getParent(); up; up = up->getParent()) {
        if (auto* nebula = dynamic_cast<XYJLScene*>(up)) {
            nebula->updateData();
            break;
        }
    }
}

void XYJTCLayer::CloseCallback(engine::Ref*) { removeFromParent(); }
