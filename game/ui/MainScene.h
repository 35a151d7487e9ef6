#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "game/data/FighterData.h"

#include <vector>

namespace engine {
class Node;
class Ref;
class Scene;
namespace ui {
class Button;
class ScrollView;
class TextBMFont;
} // namespace ui
} // namespace engine

enum class FlowPopup;

// The main menu, the hub: a carousel of the five fighters (moved by its two arrows only) with the
// shown fighter's level, power and deploy or unlock button; buttons to every mode and progression
// screen, red dots where something can be done, the two tutorial tips and the daily sign-in popup.
// Every visit builds it afresh, so tips, the popup and the dots are decided anew each time.
class MainScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "zjm.csb";
    static constexpr int kFighterCount = 5;
    static constexpr float kCarouselHeight = 500.0f;
    static constexpr float kCarouselY = 500.0f;
    static constexpr float kScrollSeconds = 1.0f;
    static constexpr const char* kRedDot = "UI/redhot.png";

    // --- factory and set-up -------------------------------------------------------------------
    static engine::Scene* createScene();
    static MainScene* create();
    bool init() override;

    // The running menu of the scene `node` is in, or nullptr: popups refresh it when they change
    // the profile.
    static MainScene* inSceneOf(engine::Node* node);

    // --- refresh from the data store ------------------------------------------------------------
    // Top bar, red dots and the current fighter's page, scrolled to.
    void updateData();
    // One fighter's page: level, power, name plate, deploy or unlock button.
    void updateData(EFighter_Type type);
    void addRedDots();
    void addRedDot(const engine::Vec2& point);
    void emptyRedDots();
    void initDaily();

    // --- button handlers ------------------------------------------------------------------------
    void CGCallback(engine::Ref* sender);
    void WJZBCallback(engine::Ref* sender);
    void LBCCallback(engine::Ref* sender);
    void JJSJCallback(engine::Ref* sender);
    void JJSXCallback(engine::Ref* sender);
    void GEMCallback(engine::Ref* sender);
    void XZXTCallback(engine::Ref* sender);
    void RWJMCallback(engine::Ref* sender);
    void XBJMCallback(engine::Ref* sender);
    void ZSXYCallback(engine::Ref* sender);
    void XYJLCallback(engine::Ref* sender);
    void SettingCallback(engine::Ref* sender);
    void QDJMCallback(engine::Ref* sender);
    void YHBJCallback(engine::Ref* sender);
    void FSRCallback(engine::Ref* sender);
    void FSLCallback(engine::Ref* sender);
    void SZCallback(engine::Ref* sender);
    void unLockCallback(engine::Ref* sender);

    // --- state, for tests and tools ---------------------------------------------------------------
    EFighter_Type getShownFighter() const { return _shownFighter; }
    engine::ui::ScrollView* getCarousel() const { return _carousel; }
    engine::Node* getLayoutRoot() const { return _root; }
    const std::vector<engine::RefPtr<engine::Node>>& getRedDots() const { return _redDots; }

    MainScene() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();
    void buildCarousel();
    void showTutorialTip();
    void openPopup(FlowPopup popup, int zOrder = 99);
    void showPage(int type);
    void pulse(engine::Node* node);
    void showUnlockHint(engine::Node* hint);
    // Buttons that grow to 1.2 while touched.
    void growWhileTouched(engine::ui::Button* button);
    bool canUpgradeSomeWeapon();

    engine::Node* _root = nullptr;                  // "zjm.csb", a child
    engine::ui::ScrollView* _carousel = nullptr;    // a child
    EFighter_Type _shownFighter = EFighter_First;
    std::vector<engine::RefPtr<engine::Node>> _redDots;

    engine::ui::Button* _deploy = nullptr;          // "kj_shangZ"
    engine::ui::Button* _unlock = nullptr;          // "kj_jieS"
    engine::Node* _deployed = nullptr;              // "kj_yiSZ"
    engine::ui::TextBMFont* _power = nullptr;       // "zt_zhanDL"
    engine::ui::TextBMFont* _level = nullptr;       // "zt_dengJ"
    engine::Node* _namePlates[kFighterCount] = {};  // "kj_role_%d"
    engine::Node* _hintSignIn = nullptr;            // "kj_leiJ"
    engine::Node* _hintHigh = nullptr;              // "kj_gaoJ"
    engine::Node* _hintMask = nullptr;              // "kj_zheZ"
    // The buttons red dots sit beside (null when missing).
    engine::Node* _wishButton = nullptr;            // "zjm_xyc"
    engine::Node* _gemButton = nullptr;             // "zjm_gem"
    engine::Node* _medalButton = nullptr;           // "zjm_xz"
    engine::Node* _huntButton = nullptr;            // "zjm_xb"
    engine::Node* _nebulaButton = nullptr;          // "zjm_xyjl"
    engine::Node* _taskButton = nullptr;            // "zjm_cj"
    engine::Node* _upgradeButton = nullptr;         // "zjm_zbsj"
    engine::Node* _starButton = nullptr;            // "zjm_star"
    engine::Node* _stageButton = nullptr;           // "zjm_cg"
};
