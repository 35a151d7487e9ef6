#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace engine {
class Node;
class Ref;
class Scene;
namespace ui {
class Button;
class ImageView;
class TextBMFont;
} // namespace ui
} // namespace engine

// The stage map: one chapter of nine stages and three chests at a time, on three pages that slide
// left and right. The page on screen (page c mod 3) shows the current chapter c, the page after it
// the next chapter and the page before it the previous one, wrapping from chapter 0 to 9 and back
// (those wrapped pages can never be turned to). Cleared stages show their stars, the stage to play
// next a glowing marker, stages beyond it a padlock; a reached stage opens its preparation.
class CGScene : public engine::Layer {
public:
    static constexpr int kPageCount = 3;
    static constexpr int kChapterCount = 10;
    static constexpr int kStagesPerChapter = 9;
    static constexpr int kChestsPerChapter = 3;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr const char* kStarPicture = "UI/kj_star.png";
    static constexpr const char* kMarkerFile = "cgz/cgz_lightb.plist";

    static CGScene* create();
    static engine::Scene* createScene();
    bool init() override;

    void updateGK();
    void updateBaoXStatus();
    void addStar(int count, const engine::Vec2& position, engine::Node* page);
    void addPSQ(const engine::Vec2& position, engine::Node* page, bool isBossStage);
    void emptyVStars();
    void emptyPSQ();

    void GoBackCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void FSLCallback(engine::Ref* sender);
    void FSRCallback(engine::Ref* sender);
    void CPZBCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void BaoXCallback(engine::Ref* sender);
    void gkRootActinCallBack();

    // The chapter a page stands for while `current` is on screen: the current one, the next or the
    // previous (both wrapping round the ten chapters).
    static int chapterOfPage(int current, int page);
    int getCurChapter() const { return curChapter; }
    bool isBusy() const { return busy; }
    engine::Node* getPage(int page) const { return page >= 0 && page < kPageCount ? gkRoot[page] : nullptr; }
    const std::vector<engine::RefPtr<engine::Node>>& getStars() const { return vStars; }
    const std::vector<engine::RefPtr<engine::Node>>& getMarkers() const { return vPSQ; }

    CGScene() = default; // for createAutoreleased<T>(); use create()

private:
    void bindWidgets();
    void showChapterName();
    void addTutorialTip();
    void turnPage(int direction);
    void showStageState(int page, int n, int stage, int maxUnlocked);

    engine::Node* gkRoot[kPageCount] = {};   // "cgz_1_0.csb" ... "cgz_1_2.csb", children
    engine::Node* _overlay = nullptr;        // "cgz_an.csb", a child
    engine::ui::TextBMFont* _chapterName = nullptr;                            // "zt_zhangJM"
    engine::ui::Button* _stages[kPageCount][kStagesPerChapter] = {};          // "cgz_gq1" ... "cgz_gq9"
    engine::ui::Button* _chests[kPageCount][kChestsPerChapter] = {};          // "cgz_bx1" ... "cgz_bx3"
    engine::ui::ImageView* _skies[kPageCount] = {};                           // "cgz_bg", the chapter's sky
    int curChapter = 0;
    std::vector<engine::RefPtr<engine::Node>> vStars;
    bool busy = false;
    std::vector<engine::RefPtr<engine::Node>> vPSQ;
};
