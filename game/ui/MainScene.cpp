/*
 * Builds the main menu from a layout and keeps it in step with the profile held by the shared
 * GameConfigData store. init() lays out the top bar, background, carousel and buttons, binds the
 * widgets, and only then fills them, since every refresh works through the bound pointers.
 * updateData() redraws the top bar, the red dots and the current fighter's page; updateData(type)
 * redraws one page and records it in _shownFighter, which the deploy and unlock handlers act on.
 * Most button handlers either replace the scene through SceneFlow or put a popup on top of this
 * layer.
 */
#include "game/ui/MainScene.h"

#include "engine/action/Actions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/SceneFlow.h"
#include "game/data/AchievementStruct.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
#include "game/data/StoneData.h"
#include "game/ui/MainSceneTexts.h"
#include "game/widgets/NewHandTip.h"
#include "game/widgets/TopLayer.h"
#include "game/widgets/Notice.h"
#include "game/widgets/NoticeTexts.h"
#include "game/support/Texts.h"

#include <cmath>
#include <cstdio>

using engine::ui::bindButton;
using engine::ui::bindWidget;

namespace {

// The two tags differ so that restarting a pulse or a hint stops just that action and leaves
// others on the node running.
constexpr int kPulseTag = 0x5a1;
constexpr int kHintTag = 0x5a2;
constexpr float kPulseSeconds = 0.4f;
constexpr float kDotPulseSeconds = 0.8f;
constexpr float kHintFadeSeconds = 2.0f;
constexpr float kTouchedScale = 1.2f;
// The first two pages sit off the grid so their crafts look centred.
constexpr float kPageNudge[2] = {-33.0f, 50.0f};

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

float winWidth() { return engine::Director::getInstance()->getWinSize().width; }

// Compares month and day, the two parts of the date the record is checked by.
bool isToday(const Daily& record, int month, int day) { return record.month == month && record.day == day; }

// Up to `up` and back to 1, each way taking `seconds`, so a full round lasts twice that. The end
// scale is an absolute 1, which suits nodes whose resting scale is 1; growWhileTouched and
// addRedDot set their own scales instead.
engine::FiniteTimeAction* scaleInOut(float up, float seconds)
{
    return engine::Sequence::create({engine::ScaleTo::create(seconds, up), engine::ScaleTo::create(seconds, 1.0f)});
}

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

engine::Scene* MainScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    // If the layer can't be created the caller still gets a scene, just an empty one.
    if (MainScene* layer = create()) scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create() { return engine::createAutoreleased<MainScene>(); }

// Looks at the scene's direct children only, which is where createScene puts the menu. Gives
// nullptr for a null node, a node that is in no scene, or a scene without a menu.
MainScene* MainScene::inSceneOf(engine::Node* node)
{
    engine::Scene* scene = node ? node->getScene() : nullptr;
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* menu = dynamic_cast<MainScene*>(child)) return menu;
    return nullptr;
}

bool MainScene::init()
{
    if (!Layer::init()) return false;
    // The tag is how updateData() finds the bar again; no pointer to it is kept.
    addChild(TopLayer::create(), 10, TopLayer::kTag);

    _root = engine::LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 2);
    // The background goes under the carousel, which lies between it and the buttons.
    if (engine::Node* bg = _root->getChildByName("zjm_bg")) {
        // Removing the node drops the parent's reference, which may be the last one. The extra
        // retain keeps it alive until addChild has taken its own, and release then gives the extra
        // one back. Passing false leaves the node's running actions in place.
        bg->retain();
        bg->removeFromParentAndCleanup(false);
        addChild(bg, 0);
        bg->release();
    }
    // Comes after the background has moved: both have z-order 0, so the later child is drawn on
    // top, while _root with the buttons stays above both at 2.
    buildCarousel();
    bindWidgets();
    engine::Timeline* timeline = engine::LayoutReader::createTimeline(kLayout);
    _root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);

    // Needs the carousel and the bound widgets, so it follows both. The tip comes last because it
    // points at a bound button.
    updateData();
    showTutorialTip();
    return true;
}

// One page per fighter, each a window wide, side by side in one inner container. With five pages
// there are four widths to scroll, so page i sits at i * 25 percent; updateData() and showPage()
// rely on that, and a change to kFighterCount would have to change the 25 as well.
void MainScene::buildCarousel()
{
    const float width = winWidth();
    _carousel = engine::ui::ScrollView::create();
    _carousel->setInnerContainerSize({kFighterCount * width, kCarouselHeight});
    _carousel->setContentSize({width, kCarouselHeight});
    _carousel->setAnchorPoint({0.5f, 0.5f});
    _carousel->setPosition(width / 2, kCarouselY);
    addChild(_carousel, 0);
    _carousel->setTouchEnabled(false);   // only the arrows move it
    _carousel->setScrollBarAutoHideEnabled(false);
    _carousel->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);

    for (int i = 0; i < kFighterCount; ++i) {
        char file[32];
        // The files count from 1 while fighters count from 0: fighter 0 uses "zjm_jj1.csb".
        std::snprintf(file, sizeof file, "zjm_jj%d.csb", i + 1);
        engine::Node* page = engine::LayoutReader::createNode(file);
        const float nudge = i < 2 ? kPageNudge[i] : 0.0f;
        // Centres each page in its own window width. In a window 480 wide, page 1 lands at 240 +
        // 480 + 50 = 770 and page 2, which has no nudge, at 240 + 960 = 1200.
        page->setPosition(width / 2 + float(i) * width + nudge, page->getBoundingBox().size.height / 2);
        _carousel->addChild(page);
        engine::Timeline* idle = engine::LayoutReader::createTimeline(file);
        page->runAction(idle);
        // Loops frames 0 to 50 of the page's own timeline.
        idle->gotoFrameAndPlay(0, 50, true);
    }
}

// Looks the widgets up by their layout names and keeps the ones later refreshes need. Code that
// uses these pointers checks them for null first, so a layout lacking one of them loses that
// feature and nothing else.
void MainScene::bindWidgets()
{
    _stageButton = bindButton(_root, "zjm_cg", [this](engine::Ref* s) { CGCallback(s); });
    bindButton(_root, "zjm_wj", [this](engine::Ref* s) { WJZBCallback(s); });
    bindButton(_root, "zjm_lbc", [this](engine::Ref* s) { LBCCallback(s); });
    _upgradeButton = bindButton(_root, "zjm_zbsj", [this](engine::Ref* s) { JJSJCallback(s); });
    auto* star = bindButton(_root, "zjm_star", [this](engine::Ref* s) { JJSXCallback(s); });
    auto* gem = bindButton(_root, "zjm_gem", [this](engine::Ref* s) { GEMCallback(s); });
    auto* medal = bindButton(_root, "zjm_xz", [this](engine::Ref* s) { XZXTCallback(s); });
    auto* task = bindButton(_root, "zjm_cj", [this](engine::Ref* s) { RWJMCallback(s); });
    auto* hunt = bindButton(_root, "zjm_xb", [this](engine::Ref* s) { XBJMCallback(s); });
    auto* wish = bindButton(_root, "zjm_xyc", [this](engine::Ref* s) { ZSXYCallback(s); });
    _nebulaButton = bindButton(_root, "zjm_xyjl", [this](engine::Ref* s) { XYJLCallback(s); });
    auto* settings = bindButton(_root, "zjm_setup", [this](engine::Ref* s) { SettingCallback(s); });
    auto* signIn = bindButton(_root, "zjm_qd", [this](engine::Ref* s) { QDJMCallback(s); });
    bindButton(_root, "zjm_sd", [this](engine::Ref* s) { YHBJCallback(s); });
    bindButton(_root, "zjm_qh", [this](engine::Ref* s) { FSRCallback(s); });
    bindButton(_root, "zjm_qh_0", [this](engine::Ref* s) { FSLCallback(s); });
    _deploy = bindButton(_root, "kj_shangZ", [this](engine::Ref* s) { SZCallback(s); });
    _unlock = bindButton(_root, "kj_jieS", [this](engine::Ref* s) { unLockCallback(s); });
    // Runs once all eight are bound, because the list copies the pointers. The stage, upgrade and
    // nebula buttons are not in it and keep their size when touched.
    for (engine::ui::Button* button : {star, gem, medal, task, hunt, wish, settings, signIn}) growWhileTouched(button);
    _starButton = star;
    _gemButton = gem;
    _medalButton = medal;
    _taskButton = task;
    _huntButton = hunt;
    _wishButton = wish;

    _deployed = bindWidget<engine::Node>(_root, "kj_yiSZ");
    _power = bindWidget<engine::ui::TextBMFont>(_root, "zt_zhanDL");
    _level = bindWidget<engine::ui::TextBMFont>(_root, "zt_dengJ");
    for (int i = 0; i < kFighterCount; ++i) {
        char name[16];
        // Name plates count from 0, unlike the page files: "kj_role_0" to "kj_role_4". They are
        // indexed by fighter type in updateData(type).
        std::snprintf(name, sizeof name, "kj_role_%d", i);
        _namePlates[i] = bindWidget<engine::Node>(_root, name);
    }
    _hintSignIn = bindWidget<engine::Node>(_root, "kj_leiJ");
    _hintHigh = bindWidget<engine::Node>(_root, "kj_gaoJ");
    _hintMask = bindWidget<engine::Node>(_root, "kj_zheZ");
}

void MainScene::growWhileTouched(engine::ui::Button* button)
{
    if (!button) return;
    // Relative to the size the layout gives it.
    const float base = button->getScaleX();
    // The base size is captured once, at binding, so quick repeated touches can't build on an
    // already enlarged scale. A base of 0.5 goes to 0.6 and back to 0.5. Any event other than
    // BEGAN and MOVED restores it, so a cancelled touch does too.
    button->addTouchEventListener([button, base](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::BEGAN) button->setScale(base * kTouchedScale);
        else if (type != engine::ui::Widget::TouchEventType::MOVED) button->setScale(base);
    });
}

void MainScene::showTutorialTip()
{
    // The tutorial step decides what greets the player: step 0 points at the stage button, step 1
    // at the upgrade button, and with any other step there is no tip and the daily sign-in gets
    // its turn. The two are never opened together.
    const int step = store()->getNewHandStep();
    NewHandTip* tip = nullptr;
    engine::Node* target = nullptr;
    FlowScreen next = FlowScreen::StageMap;
    if (step == 0) {
        tip = NewHandTip::create(NG_TEXT(kMainSceneStageTip), 120, 150);
        target = _stageButton;
    } else if (step == 1) {
        tip = NewHandTip::create(NG_TEXT(kMainSceneUpgradeTip), 220, 250);
        target = _upgradeButton;
        next = FlowScreen::MechUpgrade;
    } else {
        initDaily();
        return;
    }
    if (!tip) return;
    // The fixed point is used when the layout has no such button; the tip still appears and its
    // hand still leads on.
    const engine::Vec2 at = target ? target->getPosition() : engine::Vec2{240, 400};
    // `next` is captured by value because the handler runs long after this function has returned.
    tip->addHand(at, [next](engine::Ref*) { SceneFlow::replaceWith(next); }, target);
    tip->startPrint();
    addChild(tip, 99);
}

// --- refresh from the data store ------------------------------------------------------------------

void MainScene::updateData()
{
    if (auto* top = dynamic_cast<TopLayer*>(getChildByTag(TopLayer::kTag))) top->updateData();
    addRedDots();
    // The page is redrawn for the fighter in use, whichever one was being looked at before, and
    // the carousel then scrolls to match: type 3 goes to 75 percent.
    const EFighter_Type current = store()->getCurFighter()->type;
    updateData(current);
    if (_carousel) _carousel->scrollToPercentHorizontal(float(current) * 25.0f, kScrollSeconds, true);
}

void MainScene::updateData(EFighter_Type type)
{
    _shownFighter = type;
    GameConfigData* data = store();
    const FighterData* record = data->getFighter(type);
    int power = 0, level = 0;
    // A level above 0 means the fighter is unlocked, and its real figures are shown. Otherwise the
    // page is a preview with the maximum power and level, and the unlock button takes the place of
    // the deploy button. Exactly one of the deployed mark, deploy button and unlock button is
    // meant to be visible, so each branch sets all three.
    if (record && record->mCurLevel > 0) {
        power = data->getFighterPower(type);
        level = record->mCurLevel;
        const bool deployed = data->getCurFighter()->type == type;
        if (_deployed) _deployed->setVisible(deployed);
        if (_deploy) {
            _deploy->setVisible(!deployed);
            // Only a visible button needs the pulse, so the deployed fighter's page doesn't start
            // one.
            if (!deployed) pulse(_deploy);
        }
        if (_unlock) _unlock->setVisible(false);
    } else {
        power = data->getMAXFighterPower(type);
        level = Fighter_LEVEL_MAX[type];
        if (_deployed) _deployed->setVisible(false);
        if (_deploy) _deploy->setVisible(false);
        if (_unlock) {
            _unlock->setVisible(true);
            pulse(_unlock);
        }
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", power);
    if (_power) _power->setString(text);
    // At least three digits, padded with zeros: level 7 reads "007".
    std::snprintf(text, sizeof text, "%03d", level);
    if (_level) _level->setString(text);
    for (int i = 0; i < kFighterCount; ++i)
        if (_namePlates[i]) _namePlates[i]->setVisible(i == int(type));
}

void MainScene::pulse(engine::Node* node)
{
    // One pulse at a time, however often the page is shown.
    node->stopAllActionsByTag(kPulseTag);
    // A round takes 0.8 seconds. A pulse stopped halfway leaves the node enlarged, but the scales
    // here are absolute, so the next round brings it back to 1.
    engine::Action* action = engine::RepeatForever::create(scaleInOut(1.25f, kPulseSeconds));
    action->setTag(kPulseTag);
    node->runAction(action);
}

void MainScene::emptyRedDots()
{
    // Cleanup also stops each dot's endless pulse. The RefPtr keeps the dot valid until the list
    // is cleared.
    for (const engine::RefPtr<engine::Node>& dot : _redDots) dot->removeFromParentAndCleanup(true);
    _redDots.clear();
}

void MainScene::addRedDot(const engine::Vec2& point)
{
    engine::Sprite* dot = engine::Sprite::create(kRedDot);
    if (!dot) return;
    // `point` is in _root's coordinates, since the dot becomes a child of _root.
    dot->setPosition(point);
    dot->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kDotPulseSeconds, 0.6f), engine::ScaleTo::create(kDotPulseSeconds, 1.0f)})));
    _root->addChild(dot, 98);
    // Kept so that emptyRedDots can remove it at the next refresh.
    _redDots.emplace_back(dot);
}

bool MainScene::canUpgradeSomeWeapon()
{
    GameConfigData* data = store();
    const int coins = data->getCurCoin();
    for (const FighterData* f : data->getAllFighter()) {
        // Locked fighters don't count.
        if (!f || f->mCurLevel <= 0) continue;
        const int main = EMain_Cion[f->type], other = EASS_Cion[f->type];
        // A part's next upgrade costs its current level times a price set by the fighter's type:
        // the main weapon has its own price and the other three parts share one. With a main price
        // of 200, a main weapon at level 3 needs 600 coins. One affordable part of one fighter is
        // enough.
        if (f->mCurEMain * main <= coins || f->mCurESec * other <= coins || f->mCurEWM * other <= coins ||
            f->mCurEBB * other <= coins)
            return true;
    }
    return false;
}

void MainScene::addRedDots()
{
    // The dots are rebuilt from nothing on each call, so one whose reason has gone disappears and
    // none is doubled.
    emptyRedDots();
    GameConfigData* data = store();
    // Offsets from the button's position, in parts of its bounding box, plus a fixed lift.
    auto dotBeside = [this](engine::Node* button, float fx, float fy, float dy) {
        if (!button || !button->getParent()) return;
        const engine::Size size = button->getBoundingBox().size;
        // Goes through world space because a button may sit deeper in the layout than directly
        // below _root.
        const engine::Vec2 at = _root->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
        // For a button at (100, 200) with an 80 by 60 box, the arguments 1/5, 0.5 and -5 give
        // (116, 225).
        addRedDot({at.x + fx * size.width, at.y + fy * size.height + dy});
    };

    const DiamondLottery* lottery = data->getCurDiamondLotterys();
    if (lottery && lottery->cost <= data->getDiamond()) dotBeside(_wishButton, 3.0f / 8, 3.0f / 8, 0);

    const int gemLevel = data->getStoneLevel();
    // At the top level there is no next entry to look up, hence no dot. Medals below follow the
    // same pattern and share the same cap.
    const StoneData* nextGem = gemLevel < kStoneLevelMax ? data->getStoneData(gemLevel + 1) : nullptr;
    if (nextGem && nextGem->cost <= data->getCurStone()) dotBeside(_gemButton, -1.0f / 5, 0.5f, -5);

    const int medalLevel = data->getMedalLevel();
    const MedalData* nextMedal = medalLevel < kStoneLevelMax ? data->getMedalData(medalLevel + 1) : nullptr;
    if (nextMedal && nextMedal->cost <= data->getCurMedal()) dotBeside(_medalButton, 1.0f / 5, 0.5f, -5);

    const Daily* hunts = data->getCurLottery();
    if (hunts && hunts->index > 0) dotBeside(_huntButton, 1.0f / 5, 0.5f, -5);

    // Integer division, so only full groups of nine count: an unlock level of 20 gives 2, which
    // lets awards 0 and 1 raise the dot while award 2 waits for 27.
    const int chaptersOpen = data->getMaxUnLockLevel() / 9;
    for (int i = 0; i < kNebulaAwardCount; ++i) {
        const NebulaAward* award = data->getNebulaAward(i);
        if (award && !award->taken && i < chaptersOpen) {
            dotBeside(_nebulaButton, 1.0f / 5, 0.5f, -10);
            // One waiting award is enough; going on would stack more dots on the same spot.
            break;
        }
    }

    // A chain whose every step is claimed ends on its last, claimed step: nothing to do there.
    for (const AchievementStruct* step : data->getCurAchievements()) {
        if (step && !step->awarded && step->progress >= step->target) {
            dotBeside(_taskButton, 3.0f / 4, 0, -10);
            break;
        }
    }

    if (canUpgradeSomeWeapon()) dotBeside(_upgradeButton, 1.0f / 4, 0.5f, -10);

    if (data->getPiecesSX(data->getFighterStar()) <= data->GetCurfighterPieces()) {
        if (_starButton) {
            const engine::Size size = _starButton->getBoundingBox().size;
            // Takes the position as it is, without dotBeside's conversion, so the button has to be
            // a direct child of _root. The dot sits 5 inside the left edge: 35 left of centre for
            // a button 80 wide.
            const engine::Vec2 at = _starButton->getPosition();
            addRedDot({at.x - (size.width / 2 - 5), at.y + size.height / 4});
        }
    }
}

void MainScene::initDaily()
{
    GameConfigData* data = store();
    const Daily& novice = *data->getNovDaily();
    const Daily& cycle = *data->getCycDaily();
    const int month = GameConfigData::getSystemMonth(), day = GameConfigData::getSystemDay();
    // The novice track is settled for today when it is complete or its day has been claimed. The
    // popup opens unless the cyclic track has been claimed today as well, so one open track is
    // enough to bring it up.
    const bool noviceDone = novice.index > kNoviceSignInDays - 1 || isToday(novice, month, day);
    if (noviceDone && isToday(cycle, month, day)) return;
    // Opening by itself, it says nothing while the sign-in screen is not there yet.
    if (SceneFlow::hasPopup(FlowPopup::SignInDue)) openPopup(FlowPopup::SignInDue);
}

// --- button handlers ----------------------------------------------------------------------------------

void MainScene::CGCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::StageMap); }

void MainScene::WJZBCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::EndlessPreparation); }

void MainScene::LBCCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::TrainingGround); }

void MainScene::JJSJCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::MechUpgrade); }

void MainScene::JJSXCallback(engine::Ref*) { openPopup(FlowPopup::StarUp); }

void MainScene::GEMCallback(engine::Ref*) { openPopup(FlowPopup::Gems); }

void MainScene::XZXTCallback(engine::Ref*) { openPopup(FlowPopup::Medals); }

void MainScene::RWJMCallback(engine::Ref*) { openPopup(FlowPopup::Tasks); }

void MainScene::XBJMCallback(engine::Ref*) { openPopup(FlowPopup::TreasureHunt); }

void MainScene::ZSXYCallback(engine::Ref*) { openPopup(FlowPopup::DiamondWishing); }

void MainScene::XYJLCallback(engine::Ref*) { openPopup(FlowPopup::NebulaRewards); }

void MainScene::SettingCallback(engine::Ref*) { openPopup(FlowPopup::Settings); }

// One below the z-order openPopup uses by default, so other popups opened from the menu cover this
// one.
void MainScene::QDJMCallback(engine::Ref*) { openPopup(FlowPopup::SignIn, 98); }

void MainScene::YHBJCallback(engine::Ref*) { openPopup(FlowPopup::DiamondShop); }

void MainScene::FSLCallback(engine::Ref*)
{
    if (!_carousel) return;
    // The container moves left as the carousel advances, so its x runs from 0 to minus four
    // widths; the absolute value over the window width is the page number, with a fraction while
    // scrolling.
    const double p = std::fabs(double(_carousel->getInnerContainerPosition().x) / double(winWidth()));
    // The extra 0.1 makes up for a position that falls just short of a whole page: 1.99 still
    // counts as page 2 and leads to 3.
    const int next = int(p + 0.1 + 1.0);
    // After the last page it starts over: next = 5 would be 125 percent, so page 0 is shown.
    showPage(next * 25 > 100 ? 0 : next);
}

void MainScene::FSRCallback(engine::Ref*)
{
    if (!_carousel) return;
    const float p = std::fabs(_carousel->getInnerContainerPosition().x / winWidth());
    // The cast drops the fraction towards zero. Page 3 gives 2, and page 0 gives -1, which wraps
    // to the last page. Partway between pages 0 and 1, at 0.4, it gives 0 and the carousel returns
    // to page 0.
    const int prev = int(p - 1.0f);
    showPage(prev * 25 < 0 ? kFighterCount - 1 : prev);
}

void MainScene::SZCallback(engine::Ref*)
{
    // Reaches the save file with the next save (leaving for the background saves too).
    store()->setCurFighter(_shownFighter);
    if (_deployed) _deployed->setVisible(true);
    if (_deploy) _deploy->setVisible(false);
}

void MainScene::unLockCallback(engine::Ref*)
{
    // Unlocks nothing itself; it tells the player how the shown fighter is obtained. A type
    // without a branch gets no response.
    if (_shownFighter == EFighter_Third) showUnlockHint(_hintSignIn);
    else if (_shownFighter == EFighter_Forth) showUnlockHint(_hintHigh);
    // The others have no hint picture: a notice says how they are unlocked.
    else if (_shownFighter == EFighter_Second) notice::show(this, NG_TEXT(kNoticeUnlockByNoviceSignIn));
    else if (_shownFighter == EFighter_Fifth) notice::show(this, NG_TEXT(kNoticeUnlockByAllStages));
}

// --- helpers ------------------------------------------------------------------------------------------

void MainScene::showPage(int type)
{
    // The range check comes before the cast because the type goes on to index arrays such as
    // Fighter_LEVEL_MAX.
    if (type < 0 || type >= kFighterCount) return;
    updateData(static_cast<EFighter_Type>(type));
    _carousel->scrollToPercentHorizontal(float(type) * 25.0f, kScrollSeconds, true);
}

void MainScene::showUnlockHint(engine::Node* hint)
{
    if (!hint) return;
    hint->setVisible(true);
    if (_hintMask) _hintMask->setVisible(true);
    // The pointer is copied so that the closing callback doesn't need the menu itself.
    engine::Node* mask = _hintMask;
    // A second tap starts the hint over. Were the earlier sequence left running, its callback
    // would hide the mask while the new hint is still showing.
    hint->stopAllActionsByTag(kHintTag);
    // Two seconds in, two seconds out, then the mask goes. The hint stays visible as a node but
    // has faded to zero opacity.
    engine::Action* action = engine::Sequence::create({engine::FadeTo::create(kHintFadeSeconds, 255),
                                                       engine::FadeTo::create(kHintFadeSeconds, 0),
                                                       engine::CallFunc::create([mask] {
                                                           if (mask) mask->setVisible(false);
                                                       })});
    action->setTag(kHintTag);
    hint->runAction(action);
}

void MainScene::openPopup(FlowPopup popup, int zOrder)
{
    engine::Node* layer = SceneFlow::createPopup(popup);
    // A popup that can't be created leaves the menu as it was.
    if (!layer) return;
    // A short bounce to 1.25 and back, 0.2 seconds in all.
    layer->runAction(scaleInOut(1.25f, 0.1f));
    addChild(layer, zOrder);
}
