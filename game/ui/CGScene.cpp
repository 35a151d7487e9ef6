/*
 * Shows the stage map one chapter at a time, reusing three page nodes as a ring for a longer run
 * of chapters. init loads and binds the pages, places the current chapter's page on screen with a
 * neighbour on each side, and fills them; turnPage slides them and fills them again. updateGK
 * draws skies, stage buttons, stars and the marker, and updateBaoXStatus the chests and the top
 * bar. Both work out each page's chapter from curChapter, so it must be up to date before they
 * run. A stage tap stores the chosen stage before it changes the scene.
 */
#include "game/ui/CGScene.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/media/Sprite.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/SceneFlow.h"
#include "game/data/GameConfigData.h"
#include "game/data/GameTexts.h"
#include "game/ui/EntryTexts.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/NewHandTip.h"
#include "game/widgets/TopLayer.h"
#include "game/support/Texts.h"

#include <algorithm>
#include <cstdio>
#include <string>

using engine::ui::Widget;

namespace {

constexpr const char* kOverlayLayout = "cgz_an.csb";
constexpr const char* kPageLayouts[CGScene::kPageCount] = {"cgz_1_0.csb", "cgz_1_1.csb", "cgz_1_2.csb"};
// In the order not earned, earned, any other state.
constexpr const char* kChestPictures[] = {"UI/baoXPT_0.png", "UI/baoXPT_1.png", "UI/baoXPT_2.png"};
constexpr float kPressedScale = 1.2f;
// How a stage button looks: open (reached) or locked, a boss stage on a bigger marker. Each page
// shows the sky of the chapter it stands for.
constexpr const char* kStageOpen = "cgz/gq_open.png";
constexpr const char* kStageLocked = "cgz/gq_lock.png";
constexpr const char* kBossOpen = "cgz/gq_boss.png";
constexpr const char* kBossLocked = "cgz/gq_boss_lock.png";
constexpr const char* kStageNumber = "gq_num";
constexpr const char* kSkyFormat = "cgz/map_%d.png";
// Measured from the stage button's position to the leftmost star of its group.
const engine::Vec2 kStarOffset{-15, -18};
constexpr float kBossMarkerShift = 10;
constexpr float kBossMarkerScale = 1.2f;

// Stage tutorial: the tip's box and text heights and where its hand points.
constexpr float kTipBoxHeight = 300;
constexpr float kTipTextHeight = 320;
constexpr float kBackTipTextHeight = 330;
const engine::Vec2 kFirstStageHand{420, 120};
const engine::Vec2 kBackHand{40, 20};

// The % of a negative number is negative or zero in C++, so count is added before the second %:
// for -1 and 3 that gives -1, then 2, then 2.
int wrap(int value, int count) { return ((value % count) + count) % count; }

std::string indexed(const char* prefix, int n) { return prefix + std::to_string(n); }

} // namespace

CGScene* CGScene::create() { return engine::createAutoreleased<CGScene>(); }

engine::Scene* CGScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (CGScene* layer = CGScene::create()) scene->addChild(layer);
    return scene;
}

// Page c mod 3 holds the current chapter, the page after it the next one and the page before it the
// previous one; at the ends the wrapped neighbour lands on the page by position, not by its number
// (chapter 9 left of chapter 0 lies on page 2, not on page 9 mod 3).
int CGScene::chapterOfPage(int current, int page)
{
    // With chapter 4 current, page 1 gives 0 and holds chapter 4, page 2 gives 1 and holds chapter
    // 5, and page 0 gives 2 and holds chapter 3.
    switch (wrap(page - current, kPageCount)) {
    case 0: return current;
    case 1: return wrap(current + 1, kChapterCount);
    default: return wrap(current - 1, kChapterCount);
    }
}

bool CGScene::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    // updateBaoXStatus finds the bar again by this tag.
    if (TopLayer* top = TopLayer::create()) addChild(top, 99, TopLayer::kTag);

    _overlay = engine::LayoutReader::createNode(kOverlayLayout);
    _overlay->setPosition(0, 0);
    // Above the pages at 0, so the arrows and the back button stay in front while pages slide.
    addChild(_overlay, 98);
    busy = false;
    for (int page = 0; page < kPageCount; ++page) {
        gkRoot[page] = engine::LayoutReader::createNode(kPageLayouts[page]);
        addChild(gkRoot[page], 0);
    }
    // Fills the widget arrays that the name, stage and chest updates below read.
    bindWidgets();

    // A finished game stands on stage 90, past the last; its map opens on the last chapter.
    curChapter = std::min(GameConfigData::sharedGameConfigData()->getCurLevel() / kStagesPerChapter,
                          kChapterCount - 1);
    showChapterName();
    gkRoot[curChapter % kPageCount]->setPosition(0, 0);
    gkRoot[(curChapter + 1) % kPageCount]->setPosition(win.width, 0);
    // Two pages on is the same as one page back in a ring of three, and it avoids a negative
    // index.
    gkRoot[(curChapter + 2) % kPageCount]->setPosition(-win.width, 0);

    updateGK();
    updateBaoXStatus();
    addTutorialTip();
    return true;
}

void CGScene::bindWidgets()
{
    // The raw touch events are needed here because the handler scales the button while it is held.
    if (auto* back = engine::ui::bindWidget<engine::ui::Button>(_overlay, "back_all"))
        back->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType t) { GoBackCallback(s, t); });
    engine::ui::bindButton(_overlay, "cgz_an", [this](engine::Ref* s) { FSLCallback(s); });
    engine::ui::bindButton(_overlay, "cgz_an_0", [this](engine::Ref* s) { FSRCallback(s); });
    _chapterName = engine::ui::bindWidget<engine::ui::TextBMFont>(_overlay, "zt_zhangJM");

    for (int page = 0; page < kPageCount; ++page) {
        // Widget names count from 1, the arrays from 0.
        for (int n = 1; n <= kStagesPerChapter; ++n) {
            // The stage buttons grow to 1.2 themselves while held.
            auto* stage = engine::ui::bindWidget<engine::ui::Button>(gkRoot[page], indexed("cgz_gq", n));
            if (stage)
                stage->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType t) { CPZBCallback(s, t); });
            // Stored even when the layout lacks the button; updateGK skips the null.
            _stages[page][n - 1] = stage;
        }
        _skies[page] = engine::ui::bindWidget<engine::ui::ImageView>(gkRoot[page], "cgz_bg");
        // All chests share one handler, which reads the chest's number from the widget's name.
        for (int n = 1; n <= kChestsPerChapter; ++n)
            _chests[page][n - 1] =
                engine::ui::bindButton(gkRoot[page], indexed("cgz_bx", n), [this](engine::Ref* s) { BaoXCallback(s); });
    }
}

void CGScene::showChapterName()
{
    if (_chapterName) _chapterName->setString(NG_TEXT_AT(BigCheckPoint_Name, curChapter));
}

void CGScene::addTutorialTip()
{
    NewHandTip* tip = nullptr;
    // Only steps 0 and 1 of the tutorial have a tip on this map; at any other step nothing is
    // added.
    switch (GameConfigData::sharedGameConfigData()->getNewHandStep()) {
    case 0:
        tip = NewHandTip::create(NG_TEXT(kStageMapTip), kTipBoxHeight, kTipTextHeight);
        if (tip)
            tip->addHand(kFirstStageHand, [](engine::Ref*) {
                GameConfigData* data = GameConfigData::sharedGameConfigData();
                // Sets the first stage whatever stage was current, since the preparation screen
                // opens for the one in the data store.
                data->setCurLevel(0);
                data->writeData();
                SceneFlow::replaceWith(FlowScreen::StagePreparation);
            }, _stages[0][0]);
        break;
    case 1:
        tip = NewHandTip::create(NG_TEXT(kStageMapBackTip), kTipBoxHeight, kBackTipTextHeight);
        if (tip) tip->addHand(kBackHand, [](engine::Ref*) { SceneFlow::replaceWith(FlowScreen::MainMenu); });
        break;
    default: return;
    }
    if (!tip) return;
    tip->startPrint();
    addChild(tip, 99);
}

void CGScene::updateGK()
{
    // Stars and markers are created afresh below, so the old ones go first; otherwise they would
    // pile up with every page turn.
    emptyVStars();
    emptyPSQ();
    const GameConfigData* data = GameConfigData::sharedGameConfigData();
    const int maxUnlocked = data->getMaxUnLockLevel();
    const int lastStage = GameConfigData::kLevelCount - 1;
    for (int page = 0; page < kPageCount; ++page) {
        const int chapter = chapterOfPage(curChapter, page);
        if (_skies[page]) {
            char sky[32];
            std::snprintf(sky, sizeof sky, kSkyFormat, chapter);
            _skies[page]->loadTexture(sky);
        }
        for (int n = 1; n <= kStagesPerChapter; ++n) {
            engine::ui::Button* button = _stages[page][n - 1];
            if (!button) continue;
            // Stages are numbered through all chapters from 0. With nine to a chapter, button 3 of
            // chapter 2 is stage 2 * 9 + 3 - 1 = 20, and its label reads 21.
            const int stage = chapter * kStagesPerChapter + n - 1;
            showStageState(page, n, stage, maxUnlocked);
            const engine::Vec2 at = button->getPosition();
            // Only stages below the furthest one reached get stars; that one gets the marker
            // instead.
            if (stage < maxUnlocked) addStar(data->getLevelStar(stage), at + kStarOffset, gkRoot[page]);
            // Once the whole game is finished maxUnlocked lies past the last stage and would match
            // no button, so the marker stays on the last one: with 90 stages, 90 > 89 puts it on
            // stage 89.
            if (stage == maxUnlocked || (maxUnlocked > lastStage && stage == lastStage))
                addPSQ(at, gkRoot[page], n == kStagesPerChapter);
        }
    }
}

// Reached stages show their number on an open marker, the others a padlock; both still take taps,
// and the stage handler turns locked ones away.
void CGScene::showStageState(int page, int n, int stage, int maxUnlocked)
{
    engine::ui::Button* button = _stages[page][n - 1];
    // The furthest stage reached counts as open although it is not yet completed.
    const bool open = stage <= maxUnlocked;
    const bool boss = n == kStagesPerChapter;
    button->loadTextureNormal(open ? (boss ? kBossOpen : kStageOpen) : (boss ? kBossLocked : kStageLocked));
    // The same picture as unpressed, as the press is shown by scaling the button.
    button->loadTexturePressed(open ? (boss ? kBossOpen : kStageOpen) : (boss ? kBossLocked : kStageLocked));
    if (auto* number = dynamic_cast<engine::ui::TextBMFont*>(button->getChildByName(kStageNumber))) {
        number->setVisible(open);
        number->setString(std::to_string(stage + 1));
    }
}

void CGScene::updateBaoXStatus()
{
    // This method is also the chest popup's refresh callback, so the bar is brought up to date
    // along with the chests.
    if (auto* top = dynamic_cast<TopLayer*>(getChildByTag(TopLayer::kTag))) top->updateData();
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    for (int page = 0; page < kPageCount; ++page) {
        const int chapter = chapterOfPage(curChapter, page);
        for (int n = 1; n <= kChestsPerChapter; ++n) {
            engine::ui::Button* button = _chests[page][n - 1];
            // Chests are numbered through all chapters from 0, like the stages.
            const GKBaoXiang* chest = data->getGKBaoXiang(chapter * kChestsPerChapter + n - 1);
            if (!button || !chest) continue;
            switch (chest->state) {
            case GKBaoXiang::NotEarned:
                // Enabled although nothing can be collected, so a tap still opens the chest's
                // popup. It has to be set each time because the same button may have been disabled
                // for another chapter's chest.
                button->setEnabled(true);
                button->loadTextureNormal(kChestPictures[0]);
                button->loadTextureDisabled(kChestPictures[0]);
                break;
            case GKBaoXiang::Earned:
                button->setEnabled(true);
                button->loadTextureNormal(kChestPictures[1]);
                button->loadTexturePressed(kChestPictures[1]);
                break;
            default:
                // Every other state takes no more taps.
                button->setEnabled(false);
                button->loadTextureNormal(kChestPictures[2]);
                button->loadTextureDisabled(kChestPictures[2]);
                break;
            }
        }
    }
}

void CGScene::addStar(int count, const engine::Vec2& p, engine::Node* page)
{
    if (!page) return;
    std::vector<engine::Vec2> at;
    // p is the leftmost star: a second stands 30 to its right, and with three the middle one lies
    // between them at 15, shifted by 10 in y. Any other count, 0 included, draws nothing.
    switch (count) {
    case 1: at = {p}; break;
    case 2: at = {{p.x + 30, p.y}, p}; break;
    case 3: at = {{p.x + 15, p.y - 10}, {p.x + 30, p.y}, p}; break;
    default: return;
    }
    for (const engine::Vec2& position : at) {
        engine::Sprite* star = engine::Sprite::create(kStarPicture);
        if (!star) continue;
        star->setPosition(position);
        page->addChild(star, 1);
        // Recorded so that emptyVStars can take it off its page again.
        vStars.emplace_back(star);
    }
}

void CGScene::addPSQ(const engine::Vec2& p, engine::Node* page, bool isBossStage)
{
    if (!page) return;
    engine::ParticleSystemQuad* marker = engine::ParticleSystemQuad::create(kMarkerFile);
    if (!marker) return;
    engine::Vec2 at = p;
    // The boss button is bigger, so its marker is moved left by 10 and enlarged to 1.2.
    if (isBossStage) {
        at.x -= kBossMarkerShift;
        marker->setScale(kBossMarkerScale);
    }
    marker->setPosition(at);
    page->addChild(marker, 99);
    vPSQ.emplace_back(marker);
}

void CGScene::emptyVStars()
{
    // Dropping the entries alone would not take the stars off their pages, so each is removed from
    // its parent first.
    for (auto& star : vStars) star->removeFromParentAndCleanup(true);
    vStars.clear();
}

void CGScene::emptyPSQ()
{
    for (auto& marker : vPSQ) marker->removeFromParentAndCleanup(true);
    vPSQ.clear();
}

void CGScene::GoBackCallback(engine::Ref* sender, Widget::TouchEventType type)
{
    auto* button = dynamic_cast<engine::Node*>(sender);
    switch (type) {
    case Widget::TouchEventType::BEGAN:
        if (button) button->setScale(kPressedScale);
        break;
    case Widget::TouchEventType::CANCELED:
        if (button) button->setScale(1.0f);
        break;
    // The scale is not reset here, since the scene is being replaced.
    case Widget::TouchEventType::ENDED: SceneFlow::replaceWith(FlowScreen::MainMenu); break;
    default: break;
    }
}

void CGScene::FSLCallback(engine::Ref*)
{
    // No turn goes below chapter 0, so the last chapter that wraps round to its left is never slid
    // in. While busy, a second turn would start new moves on pages that are still sliding.
    if (curChapter > 0 && !busy) turnPage(-1);
}

void CGScene::FSRCallback(engine::Ref*)
{
    if (curChapter < kChapterCount - 1 && !busy) turnPage(+1);
}

// The current page slides out on the side opposite `direction`, the incoming chapter's page slides
// in, and the third page jumps round to stand for the chapter beyond the incoming one.
void CGScene::turnPage(int direction)
{
    busy = true;
    const float width = engine::Director::getInstance()->getWinSize().width;
    // All three pages are chosen from the old curChapter. Turning forward from chapter 4, page 1
    // leaves, page 2 comes in, and page 0 jumps to the right to stand for chapter 6.
    engine::Node* current = gkRoot[curChapter % kPageCount];
    engine::Node* incoming = gkRoot[wrap(curChapter + direction, kPageCount)];
    engine::Node* third = gkRoot[wrap(curChapter - direction, kPageCount)];
    current->runAction(engine::MoveTo::create(kTurnSeconds, {-direction * width, 0}));
    // The turn is over when the incoming page has arrived; its callback then clears busy.
    incoming->runAction(engine::Sequence::create({engine::MoveTo::create(kTurnSeconds, {0, 0}),
                                                  engine::CallFunc::create([this] { gkRootActinCallBack(); })}));
    // A move still running on this page would override the position set next.
    third->stopAllActions();
    third->setPosition(direction * width, 0);
    // Changed after the pages are picked and before the refreshes, which assign chapters to pages
    // by the new value.
    curChapter += direction;
    showChapterName();
    // Filled as the slide starts, so the page that jumped round already shows its new chapter.
    updateGK();
    updateBaoXStatus();
}

void CGScene::gkRootActinCallBack() { busy = false; }

void CGScene::CPZBCallback(engine::Ref* sender, Widget::TouchEventType type)
{
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (type == Widget::TouchEventType::BEGAN) {
        if (button) button->setScale(kPressedScale);
        return;
    }
    if (type == Widget::TouchEventType::MOVED) return;
    // Both a cancelled and an ended touch let go of the button; a locked stage stays as drawn.
    if (button) button->setScale(1.0f);
    if (type != Widget::TouchEventType::ENDED) return;
    // The button's number comes from its name; a name without a number in range is ignored.
    const int n = engine::ui::nameIndex(sender);
    if (n < 1 || n > kStagesPerChapter) return;
    // Counted from the chapter on screen, because the button itself does not know which chapter
    // its page holds.
    const int stage = curChapter * kStagesPerChapter + n - 1;
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    // Locked buttons still take touches, so this is the check that keeps a locked stage from
    // opening.
    if (stage > data->getMaxUnLockLevel()) return;
    data->setCurLevel(stage);
    data->writeData();
    SceneFlow::replaceWith(FlowScreen::StagePreparation);
}

void CGScene::BaoXCallback(engine::Ref* sender)
{
    const int n = engine::ui::nameIndex(sender);
    if (n < 1 || n > kChestsPerChapter) return;
    GKBaoXiang* chest = GameConfigData::sharedGameConfigData()->getGKBaoXiang(curChapter * kChestsPerChapter + n - 1);
    JLTCLayer* popup = JLTCLayer::create();
    if (!popup) return;
    // Lets the popup have the chests and the top bar redrawn without knowing this layer.
    popup->setRefresh([this] { updateBaoXStatus(); });
    popup->addGKBaoXiang(chest);
    popup->setPosition(0, 0);
    // A short pop on opening: up to 1.25 in 0.1 s, then back to 1.0 in another 0.1 s.
    popup->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.25f), engine::ScaleTo::create(0.1f, 1.0f)}));
    addChild(popup, 99);
}
