#pragma once

#include "engine/scene/Layer.h"
#include "game/data/Progression.h"
#include "game/data/FighterData.h"

#include <vector>

namespace engine {
class KeyEvent;
class Node;
class Ref;
namespace ui {
class Button;
class TextBMFont;
} // namespace ui
} // namespace engine

// The two tracks of the sign-in popup, shown as its two tabs.
enum QDTYPE {
    QDTYPE_NOV = 0,   // novice: seven rewards, once each, one a day
    QDTYPE_CYC = 1,   // cyclic: a seven-day cycle, one claim a day, for ever
};

// The daily sign-in popup. Each claim pays its reward straight into the profile and stamps its
// day; a second claim on the same day pays nothing and moves on (to the other tab, or away).
// The main menu opens it by itself once a day with the close button hidden, so that it is left
// by claiming. Once nothing is left to claim today, the claimed button, which then leaves, pulses,
// and the back key (Escape) leaves as a tap on it does.
class QDJMLayer : public engine::Layer {
public:
    static constexpr const char* kNoviceLayout = "qdjm_0.csb";
    static constexpr const char* kCyclicLayout = "qdjm.csb";
    static constexpr const char* kStamp = "fontPNG/kj_yiLQ.png";
    static constexpr int kBronzeCardDays = progression::kBronzeCardDays;

    // --- factory and set-up ---------------------------------------------------------------------
    static QDJMLayer* create();
    bool init() override;

    // --- refresh from the data store --------------------------------------------------------------
    // The novice tab while the novice track is not complete, else the cyclic tab.
    void updateData();
    // Redraws the popup on the given tab.
    void Show(QDTYPE tab);
    void hideClose();
    void updateTop();
    // The rewards, by the track's claim count before the claim.
    static void novSign(int count);
    static void cycSign(int count);

    // --- button handlers ----------------------------------------------------------------------------
    void XinSLQCallback(engine::Ref* sender);
    void XunHLQCallback(engine::Ref* sender);
    void XinSQDCallback(engine::Ref* sender);
    void XunHQDCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    // Both tracks are claimed today (or the novice one is complete): the claimed button leaves.
    static bool isAllClaimedToday();
    // Whether the claim button pulses as the way out (close hidden, nothing left to claim).
    bool isWayOutShown() const { return _wayOutShown; }

    // The tab on show and its layout root, for tests and tools.
    QDTYPE getShownTab() const { return _tab; }
    engine::Node* getLayoutRoot() const { return _root; }
    // Stamp positions of the seven day slots.
    static float stampX(int slot);
    static float stampY(int slot);

    QDJMLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets(QDTYPE tab);
    void addStamps(int count);
    // With the close button hidden and nothing left to claim: the claim button pulses.
    void showWayOut();
    // Escape with the close button hidden: a tap on the claimed button once it leaves.
    void backKeyPressed(engine::KeyEvent* event);
    // After a claim: fighters unlocked by a milestone are shown, and the menu learns of them.
    void announceUnlocks(std::vector<EFighter_Type> unlocked);

    engine::Node* _root = nullptr;   // the tab on show: "qdjm_0.csb" or "qdjm.csb", a child
    bool _closeHidden = false;
    bool _wayOutShown = false;
    QDTYPE _tab = QDTYPE_NOV;
    engine::ui::Button* _claim = nullptr;   // "an_lingQ"
    engine::ui::TextBMFont* _claimText = nullptr;   // "lingQ", inside the claim button
    engine::ui::Button* _close = nullptr;   // "close_all"
    engine::ui::Button* _noviceTab = nullptr;   // "an_xinSQD"
    engine::ui::Button* _cyclicTab = nullptr;   // "an_xunHQD"
};
