/*
 * Shows one fighter's four weapon groups and sells level upgrades for them. init binds the
 * layout's widgets, takes the current fighter as _shownType and calls updateData, which redraws
 * the labels, the model and the group pictures from the data store. The arrows and portraits
 * change _shownType and redraw. An upgrade sets _busy, buys, saves and starts the effect; on its
 * last frame the effect calls updateData, which clears _busy, and then opens the power popup.
 */
#include "game/ui/JJSJLayer.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/SceneFlow.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/data/StoneData.h"
#include "game/ui/UpgradeTexts.h"
#include "game/ui/ZLTSLayer.h"
#include "game/widgets/NewHandTip.h"
#include "game/widgets/TopLayer.h"
#include "game/widgets/Notice.h"
#include "game/widgets/NoticeTexts.h"
#include "game/support/Texts.h"

#include <algorithm>
#include <cstdio>

using engine::ui::bindButton;
using engine::ui::bindWidget;

namespace {

constexpr int kModelIdleEnd = 50;
constexpr float kModelScale = 0.6f;
const engine::Vec2 kModelPosition{110, 520.5f};
const engine::Vec2 kSelectionOffset{0.5f, 4};
const engine::Vec2 kTutorialHand{380, 600};

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

std::string formatted(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Takes a node out of the tree from inside one of its own actions: it stays alive until the step ends.
void removeLater(engine::Node* node)
{
    // The parent may hold the last reference, so this one is taken before the removal; autorelease
    // gives it back later.
    node->retain();
    node->removeFromParentAndCleanup(true);
    node->autorelease();
}

} // namespace

// The row order is shared with the handlers' indices 0 to 3 and with progression::UpgradeGroup, to
// which upgrade casts the index. The tags must differ from each other and from kModelTag, because
// all these nodes are children of _root and are looked up by tag.
const JJSJLayer::Group JJSJLayer::kGroups[kGroupCount] = {
    {&FighterData::mCurEMain, {285.5f, 647.5f}, 5, 1, "jjsj/zhuwq_jj%d.png"},
    {&FighterData::mCurESec, {285.5f, 527.5f}, 6, 2, "jjsj/fuwq_jj%d.png"},
    {&FighterData::mCurEWM, {285.5f, 407.5f}, 7, 3, "jjsj/liaoj_jj%d.png"},
    {&FighterData::mCurEBB, {285.5f, 287.5f}, 8, 4, "jjsj/chongw_jj%d.png"},
};

// The index is the group's level itself; levels 0 and 1 share a picture.
const char* const JJSJLayer::jjsj_wuqk[17] = {
    "jjsj/wupk_p1.png",   "jjsj/wupk_p1.png",   "jjsj/wupk_ls1.png",  "jjsj/wupk_ls2.png",  "jjsj/wupk_lans1.png",
    "jjsj/wupk_lans2.png", "jjsj/wupk_lans3.png", "jjsj/wupk_zs1.png", "jjsj/wupk_zs2.png",  "jjsj/wupk_zs3.png",
    "jjsj/wupk_zs4.png",  "jjsj/wupk_cs1.png",  "jjsj/wupk_cs2.png",  "jjsj/wupk_cs3.png",  "jjsj/wupk_cs4.png",
    "jjsj/wupk_cs5.png",  "jjsj/wupk_cs6.png",
};

// Same order as the Label enum, which indexes both this table and _labels. A label added to one
// must take the same place in the other.
const char* const JJSJLayer::kLabelNames[kLabelCount] = {
    "zt_zhuWQGJ", "zt_fuWQGJ", "zt_liaoJGJ", "zt_chongWHJ", "zt_zhuWQZDL", "zt_fuWQZDL", "zt_liaoJZDL",
    "zt_chongWZDL", "zt_zhuWQJB", "zt_fuWQJB", "zt_liaoJJB", "zt_chongWJB", "zt_zhanDL", "zt_gongJL",
    "zt_shengMZ", "zt_huJZ", "zt_zhanDL_1", "zt_leiJHDZS", "zt_leiJHDJB",
};

// --- factory and set-up ---------------------------------------------------------------------------

engine::Scene* JJSJLayer::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (JJSJLayer* layer = create()) scene->addChild(layer);
    return scene;
}

JJSJLayer* JJSJLayer::create() { return engine::createAutoreleased<JJSJLayer>(); }

bool JJSJLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    TopLayer* top = TopLayer::create();
    top->setPosition(0, 0);
    addChild(top, 2, TopLayer::kTag);

    _root = engine::LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 0);
    // Must come before updateData: setLabel skips null labels, so values set earlier would be
    // lost.
    bindWidgets();

    _shownType = store()->getCurFighter()->type;
    updateData();
    showTutorialTip();
    return true;
}

void JJSJLayer::bindWidgets()
{
    bindButton(_root, "back_all", [this](engine::Ref* s) { GoBackCallback(s); });
    bindButton(_root, "an_zhuWQQH", [this](engine::Ref* s) { QHMainCallback(s); });
    bindButton(_root, "an_fuWQQH", [this](engine::Ref* s) { QHSecCallback(s); });
    bindButton(_root, "an_liaoJQH", [this](engine::Ref* s) { QHWMCallback(s); });
    bindButton(_root, "an_chongWQH", [this](engine::Ref* s) { QHQWCallback(s); });
    bindButton(_root, "jjsj_bk", [this](engine::Ref* s) { FSRCallback(s); });
    bindButton(_root, "jjsj_bk_0", [this](engine::Ref* s) { FSLCallback(s); });
    // The number in each name is the fighter type, which JJClickCallback reads back from the
    // tapped button.
    for (int i = 0; i < kFighterTypeCount; ++i)
        _portraits[i] =
            bindButton(_root, formatted("an_role_%d", i), [this](engine::Ref* s) { JJClickCallback(s); });
    _selection = bindWidget<engine::Node>(_root, "jjsj_jinK");
    for (int i = 0; i < kLabelCount; ++i) _labels[i] = bindWidget<engine::ui::TextBMFont>(_root, kLabelNames[i]);
}

void JJSJLayer::showTutorialTip()
{
    if (store()->getNewHandStep() != 1) return;
    NewHandTip* tip = NewHandTip::create(NG_TEXT(kUpgradeTutorialTip), 520, 550);
    if (!tip) return;
    // Tapping the hand closes the tip and buys a main weapon level. Without the extra reference
    // the removal could destroy the callback that is still running.
    tip->addHand(kTutorialHand, [this, tip](engine::Ref*) {
        tip->retain();   // the hand is the tip's own child
        tip->removeFromParentAndCleanup(true);
        tip->autorelease();
        mainUp();
    }, engine::ui::bindWidget<engine::Node>(_root, "an_zhuWQQH"));
    tip->startPrint();
    addChild(tip, 99);
}

// --- refresh from the data store ------------------------------------------------------------------

void JJSJLayer::setLabel(Label label, int value)
{
    if (_labels[label]) _labels[label]->setString(formatted("%d", value));
}

void JJSJLayer::updateData()
{
    GameConfigData* data = store();
    const FighterData* fighter = data->getFighter(_shownType);
    // With no fighter record the screen stays as it was, but _busy is still cleared so that
    // upgrades are not locked out.
    if (!fighter) {
        _busy = false;
        return;
    }
    const int t = _shownType;
    const int a = Fighter_AD[t], r = Fighter_ARM[t], m = Fighter_MP[t];
    // The clamp keeps a star grade outside the range from reading past the multiplier table.
    const float p = Fighter_Attr_Prom[std::clamp(data->getFighterStar(), 0, kFighterStarMax)];
    const int w = fighter->mCurEMain + fighter->mCurESec + fighter->mCurEWM;
    const StoneData* gem = data->getCurStoneData();
    const MedalData* medal = data->getCurMedalData();

    // A group's value is the fighter's per-level figure times the group's level. Combat power
    // counts an attack point as 15 and an armour point as 1.5: with 10 attack per level, level 3
    // shows 30 attack and 450 power.
    setLabel(MainAttack, a * fighter->mCurEMain);
    setLabel(SecAttack, a * fighter->mCurESec);
    setLabel(WMAttack, a * fighter->mCurEWM);
    setLabel(PetArmour, r * fighter->mCurEBB);
    setLabel(MainPower, a * fighter->mCurEMain * 15);
    setLabel(SecPower, a * fighter->mCurESec * 15);
    setLabel(WMPower, a * fighter->mCurEWM * 15);
    setLabel(PetPower, static_cast<int>(r * fighter->mCurEBB * 1.5));
    setLabel(MainPrice, EMain_Cion[t] * fighter->mCurEMain);
    setLabel(SecPrice, EASS_Cion[t] * fighter->mCurESec);
    setLabel(WMPrice, EASS_Cion[t] * fighter->mCurEWM);
    setLabel(PetPrice, EASS_Cion[t] * fighter->mCurEBB);
    setLabel(Power, data->getFighterPower(t));
    // The star multiplier scales the base only; the gem is added afterwards and counts 0 when
    // there is none. A base of 100, a multiplier of 1.5 and a gem of 20 show 170. Life treats the
    // medal the same way.
    setLabel(Attack, static_cast<int>(static_cast<float>(a * w) * p + static_cast<float>(gem ? gem->value : 0)));
    setLabel(Life, static_cast<int>(static_cast<float>(m * fighter->mCurLevel) * p +
                                    static_cast<float>(medal ? medal->value : 0)));
    setLabel(Armour, static_cast<int>(static_cast<float>(r * fighter->mCurEBB) * p));
    // Combat power without stars, gem or medal. StarPower shows just what the star grade adds: 100
    // attack, 200 life and 40 armour make 1500 + 200 + 60 = 1760, so a multiplier of 1.5 shows
    // 880.
    const double raw = a * w * 15 + m * fighter->mCurLevel + r * fighter->mCurEBB * 1.5;
    setLabel(StarPower, static_cast<int>(raw * (p - 1.0f)));
    setLabel(Diamonds, fighter->mCurLevel * 10);
    setLabel(Coins, fighter->mCurLevel * 1000);

    showModel();
    if (_selection && _portraits[t]) _selection->setPosition(_portraits[t]->getPosition() + kSelectionOffset);
    showGroups(*fighter);
    if (auto* top = dynamic_cast<TopLayer*>(getChildByTag(TopLayer::kTag))) top->updateData();
    _busy = false;
}

void JJSJLayer::showModel()
{
    // Files count from 1 and types from 0, so type 0 loads zjm_jj1.csb.
    const std::string file = formatted("zjm_jj%d.csb", _shownType + 1);
    engine::Node* model = engine::LayoutReader::createNode(file);
    engine::Timeline* idle = engine::LayoutReader::createTimeline(file);
    model->setPosition(kModelPosition);
    model->setScale(kModelScale);
    // The old model leaves before the new one takes its tag, so the lookup on the next refresh
    // finds the right node.
    if (engine::Node* old = _root->getChildByTag(kModelTag)) old->removeFromParentAndCleanup(true);
    _root->addChild(model, 1, kModelTag);
    model->runAction(idle);
    idle->gotoFrameAndPlay(0, kModelIdleEnd, true);
}

void JJSJLayer::showGroups(const FighterData& fighter)
{
    for (const Group& group : kGroups) {
        // The level is read through the group's member pointer and clamped, since it indexes the
        // frame table.
        const int level = std::clamp(fighter.*group.level, 0, kWeaponLevelMax);
        if (engine::Node* old = _root->getChildByTag(group.frameTag)) old->removeFromParentAndCleanup(true);
        engine::Sprite* frame = engine::Sprite::create(jjsj_wuqk[level]);
        frame->setPosition(group.position);
        _root->addChild(frame, 2, group.frameTag);

        if (engine::Node* old = _root->getChildByTag(group.pictureTag)) old->removeFromParentAndCleanup(true);
        const std::string picture = formatted(group.pictureFormat, _shownType + 1);
        // One picture serves all button states. The button sits at z-order 1, under its frame at
        // 2, and gets no click listener: upgrades come from the separate buttons bound in
        // bindWidgets.
        engine::ui::Button* weapon = engine::ui::Button::create(picture, picture, picture);
        weapon->setPressedActionEnabled(true);
        weapon->setPosition(group.position);
        _root->addChild(weapon, 1, group.pictureTag);
    }
}

// --- button handlers ------------------------------------------------------------------------------

void JJSJLayer::GoBackCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::MainMenu); }

// Takes no sender, so the tutorial hand can start the same purchase as the button.
void JJSJLayer::mainUp() { upgrade(0); }
void JJSJLayer::QHMainCallback(engine::Ref*) { mainUp(); }
void JJSJLayer::QHSecCallback(engine::Ref*) { upgrade(1); }
void JJSJLayer::QHWMCallback(engine::Ref*) { upgrade(2); }
void JJSJLayer::QHQWCallback(engine::Ref*) { upgrade(3); }

void JJSJLayer::upgrade(int index)
{
    if (_busy) return;
    // Set before the checks, so each early return below has to clear it again.
    _busy = true;
    const Group& group = kGroups[index];
    GameConfigData* data = store();
    FighterData* fighter = data->getFighter(_shownType);
    // Level 0 means the fighter is not owned. A group already at the top level is turned away
    // here, before any coins are spent.
    if (!fighter || fighter->mCurLevel <= 0 || fighter->*group.level >= kWeaponLevelMax) {
        _busy = false;
        return;
    }
    // Read before the purchase, because the popup needs the power from both sides of it.
    const int oldPower = data->getFighterPower(_shownType);
    if (progression::buyUpgrade(*data, _shownType, static_cast<progression::UpgradeGroup>(index)) !=
        progression::Outcome::Done) {
        notice::show(this, NG_TEXT(kNoticeTooFewCoins));
        _busy = false;
        return;
    }
    // Saved before the effect starts, so leaving the screen during the animation does not lose the
    // purchase.
    data->writeData();
    const int newPower = data->getFighterPower(_shownType);
    actionCallBack(group.position, oldPower, newPower);
}

void JJSJLayer::actionCallBack(const engine::Vec2& position, int oldPower, int newPower)
{
    engine::Node* effect = engine::LayoutReader::createNode(kUpgradeEffect);
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kUpgradeEffect);
    effect->setPosition(position);
    _root->addChild(effect, 99);
    effect->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    // The labels keep their old values until the effect's last frame. This callback runs inside
    // the effect's own timeline, hence removeLater instead of a direct removal.
    timeline->setLastFrameCallFunc([this, effect, oldPower, newPower] {
        updateData();
        addChild(ZLTSLayer::create(oldPower, newPower), 99);
        removeLater(effect);
    });
}

void JJSJLayer::FSLCallback(engine::Ref*)
{
    _shownType = (_shownType + 1) % kFighterTypeCount;
    updateData();
}

void JJSJLayer::FSRCallback(engine::Ref*)
{
    // Adding 4 modulo 5 steps back by one without a negative remainder: 3 becomes 2, and 0 becomes
    // 4.
    _shownType = (_shownType + 4) % kFighterTypeCount;
    updateData();
}

void JJSJLayer::JJClickCallback(engine::Ref* sender)
{
    const int type = engine::ui::nameIndex(sender);
    // _shownType indexes the fighter tables and _portraits, so a number that is no fighter type is
    // dropped here.
    if (!isFighterType(type)) return;
    _shownType = type;
    updateData();
}
