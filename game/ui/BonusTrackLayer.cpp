/*
 * Runs a popup that buys steps on a bonus track, with the data store's getters and the widget
 * names taken from a Track. initTrack loads the layout, binds the widgets and calls updateData,
 * which redraws everything from the store. A successful strengthening is saved first, then
 * animated; the animation's last frame calls updateData again and opens the combat power popup.
 * _busy is set by the tap and cleared by updateData or by the handler's early exits, so one
 * purchase runs at a time.
 */
#include "game/ui/BonusTrackLayer.h"

#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/ui/ZLTSLayer.h"
#include "game/ui/ShownTexts.h"

#include <cstdio>
#include <string>

namespace {

// Marks the notice's fade, so a refresh or a new notice can stop it by itself.
constexpr int kNoticeTag = 0x7a2;
constexpr float kNoticeFadeIn = 0.5f;
constexpr float kNoticeFadeOut = 2.0f;
const engine::Vec2 kHintPosition{350, 313};

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

void setNumber(engine::ui::TextBMFont* label, int value)
{
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

} // namespace

int BonusTrackLayer::restingFrame(int level)
{
    if (level < 0) return 0;
    // Levels past the top rest with the last group: with 26 as the top, 26 / 3 = 8 and the frame
    // is 480.
    if (level > kStoneLevelMax) return (kStoneLevelMax / 3) * kFramesPerGroup;
    // Integer division drops the place within the group: level 7 gives 7 / 3 = 2, frame 120.
    return (level / 3) * kFramesPerGroup;
}

void BonusTrackLayer::strengthenFrames(int level, int& first, int& last)
{
    if (level < 0) {
        first = 0;
        last = kShortEnd;
        return;
    }
    // From level 4 the base is 60 and frames 60-76 play. From level 5, the last of its group,
    // frames 77-117 play, and level 6 then rests on frame 120.
    const int base = (level / 3) * kFramesPerGroup;
    // The long segment carries the look into the next group of three.
    const bool intoNextGroup = level % 3 == 2;
    first = base + (intoNextGroup ? kLongStart : 0);
    last = base + (intoNextGroup ? kLongEnd : kShortEnd);
}

bool BonusTrackLayer::initTrack(const Track& track)
{
    if (!Layer::init()) return false;
    // Only the pointer is kept, so the Track must outlive the popup.
    _track = &track;
    setTouchEnabled(true);
    _root = engine::LayoutReader::createNode(track.layout);
    _root->setPosition(0, 0);
    addChild(_root, track.layoutZOrder);
    engine::ui::bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });

    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Claims every touch that reaches it; with swallowing on, the touch does not go on to what
    // lies beneath the popup.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, this);

    engine::ui::bindButton(_root, "an_qiangH", [this](engine::Ref* s) { StrengthenCallback(s); });
    // Needs _root and _track, and has to come before updateData, which writes to the labels bound
    // here.
    bindWidgets();
    updateData();
    return true;
}

void BonusTrackLayer::bindWidgets()
{
    using engine::ui::bindWidget;
    using engine::ui::TextBMFont;
    _power = bindWidget<TextBMFont>(_root, "zt_zhanDL");
    _bonus = bindWidget<TextBMFont>(_root, _track->bonusLabel);
    _held = bindWidget<TextBMFont>(_root, _track->heldLabel);
    _price = bindWidget<TextBMFont>(_root, _track->priceLabel);
    _name = bindWidget<TextBMFont>(_root, _track->nameLabel);
    _notice = bindWidget<engine::Node>(_root, _track->notice);
}

// --- refresh from the data store ------------------------------------------------------------------

void BonusTrackLayer::updateData()
{
    GameConfigData* data = store();
    // The getter is called through the track's member pointer, so the same code reads either
    // currency.
    const int level = (data->*_track->level)();
    const int held = (data->*_track->held)();
    const StoneData* current = (data->*_track->current)();
    // Null at the top step. At level -1 this is record 0, the first step to buy.
    const StoneData* next = level < kStoneLevelMax ? (data->*_track->record)(level + 1) : nullptr;

    setNumber(_power, data->getCurFighterPower());
    setNumber(_bonus, current ? current->value : 0);
    setNumber(_held, held);
    if (next) setNumber(_price, next->cost);   // the top step keeps the last price shown
    if (_name) _name->setString(current ? shown::trackStepName(*current) : "");
    if (_notice) {
        // Without this a fade still running would go on changing the notice after it is hidden.
        _notice->stopAllActionsByTag(kNoticeTag);
        _notice->setVisible(false);
    }

    const int rest = restingFrame(level);
    // The same first and last frame holds the popup still in the look of its level.
    playTimeline(rest, rest, true);

    engine::Node* hint = _root->getChildByName(kHintName);
    // The hint shows exactly while the next step can be paid for: with a cost of 50 it appears at
    // 50 held and goes at 49. One that is already there is kept, so repeated refreshes do not
    // stack hints.
    if (!next || held < next->cost) {
        if (hint) hint->removeFromParentAndCleanup(true);
    } else if (!hint) {
        hint = engine::LayoutReader::createNode(kHintLayout);
        engine::Timeline* pulse = engine::LayoutReader::createTimeline(kHintLayout);
        _root->addChild(hint, 1, kHintName);
        hint->setPosition(kHintPosition);
        hint->runAction(pulse);
        pulse->gotoFrameAndPlay(0, kHintEnd, true);
    }
    // The redraw is complete, so the next strengthening may start.
    _busy = false;
}

void BonusTrackLayer::playTimeline(int first, int last, bool loop)
{
    // One timeline at a time; the opener's scale-in runs on the popup too, so only ours is stopped.
    stopAllActionsByTag(kTimelineTag);
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(_track->layout);
    timeline->setTag(kTimelineTag);
    runAction(timeline);
    timeline->gotoFrameAndPlay(first, last, loop);
}

void BonusTrackLayer::showNotice()
{
    if (!_notice) return;
    // A second failed tap restarts the notice instead of running two fades at once.
    _notice->stopAllActionsByTag(kNoticeTag);
    _notice->setVisible(true);
    engine::Action* action = nullptr;
    // Either way the notice ends at opacity 0 but still visible, which is why both branches set
    // the starting opacity.
    if (_track->noticeFadesIn) {
        _notice->setOpacity(0);
        action = engine::Sequence::create(
            {engine::FadeTo::create(kNoticeFadeIn, 255), engine::FadeTo::create(kNoticeFadeOut, 0)});
    } else {
        _notice->setOpacity(255);
        action = engine::FadeTo::create(kNoticeFadeOut, 0);
    }
    action->setTag(kNoticeTag);
    _notice->runAction(action);
}

// --- button handlers ------------------------------------------------------------------------------

void BonusTrackLayer::StrengthenCallback(engine::Ref*)
{
    if (_busy) return;
    _busy = true;
    GameConfigData* data = store();
    const int level = (data->*_track->level)();
    const StoneData* next = level < kStoneLevelMax ? (data->*_track->record)(level + 1) : nullptr;
    if (!next) {
        _busy = false;
        return;
    }
    // Read before the purchase, since the power popup needs the values from both sides of it.
    const int oldPower = data->getCurFighterPower();
    // Any outcome but Done shows the notice; nothing is written and no animation plays.
    if (progression::raiseBonusTrack(*data, _track->kind) != progression::Outcome::Done) {
        showNotice();
        _busy = false;
        return;
    }
    // Written before the animation starts, so the purchase does not depend on the popup staying
    // open to the last frame.
    data->writeData();
    const int newPower = data->getCurFighterPower();

    int first = 0, last = 0;
    // level still holds the value from before the purchase, which is the one strengthenFrames
    // expects.
    strengthenFrames(level, first, last);
    playTimeline(first, last, false);
    // playTimeline returns nothing, so the timeline it started is found by its tag.
    if (auto* timeline = dynamic_cast<engine::Timeline*>(getActionByTag(kTimelineTag))) {
        timeline->setLastFrameCallFunc([this, oldPower, newPower] {
            // Until this runs the labels show the old step. The refresh also swaps the finished
            // timeline for the resting one.
            updateData();
            addChild(ZLTSLayer::create(oldPower, newPower), 99);
        });
    }
}

void BonusTrackLayer::CloseCallback(engine::Ref*) { removeFromParent(); }
