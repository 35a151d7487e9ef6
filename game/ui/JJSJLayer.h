#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Ref;
class Scene;
namespace ui {
class TextBMFont;
}
} // namespace engine

struct FighterData;

// The mech upgrade screen: coins raise the four weapon groups (main weapon, secondary weapon,
// wingmen, and the pet that gives armour) of one fighter at a time, up to level 16. It opens on the
// current fighter; the arrows and portraits show another without changing which one is current.
// An upgrade plays its effect, then the combat power popup; taps meanwhile do nothing.
class JJSJLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "jjsj.csb";
    static constexpr const char* kUpgradeEffect = "zhuangBSJ.csb";
    static constexpr int kGroupCount = 4;
    static constexpr int kModelTag = 0;

    // One weapon group: where its row stands and how it is priced and shown.
    struct Group {
        int FighterData::*level;
        engine::Vec2 position;
        int frameTag;
        int pictureTag;
        const char* pictureFormat;      // %d: fighter type + 1
    };
    static const Group kGroups[kGroupCount];
    // Frame picture of each group level 0-16 (0: the fighter is not owned).
    static const char* const jjsj_wuqk[17];

    // --- factory and set-up ---------------------------------------------------------------------
    static engine::Scene* createScene();
    static JJSJLayer* create();
    bool init() override;

    // --- refresh from the data store ------------------------------------------------------------
    void updateData();

    // --- button handlers ------------------------------------------------------------------------
    void GoBackCallback(engine::Ref* sender);
    void mainUp();
    void QHMainCallback(engine::Ref* sender);
    void QHSecCallback(engine::Ref* sender);
    void QHWMCallback(engine::Ref* sender);
    void QHQWCallback(engine::Ref* sender);
    void FSLCallback(engine::Ref* sender);
    void FSRCallback(engine::Ref* sender);
    void JJClickCallback(engine::Ref* sender);

    // Plays the upgrade effect at `position`, then refreshes and shows the combat power popup.
    void actionCallBack(const engine::Vec2& position, int oldPower, int newPower);

    // --- state, for tests and tools -------------------------------------------------------------
    int getShownType() const { return _shownType; }
    bool isBusy() const { return _busy; }

    JJSJLayer() = default; // for createAutoreleased; use create()

private:
    enum Label {
        MainAttack, SecAttack, WMAttack, PetArmour,
        MainPower, SecPower, WMPower, PetPower,
        MainPrice, SecPrice, WMPrice, PetPrice,
        Power, Attack, Life, Armour, StarPower, Diamonds, Coins,
        kLabelCount
    };
    static const char* const kLabelNames[kLabelCount];

    void bindWidgets();
    void showTutorialTip();
    void upgrade(int group);
    void showModel();
    void showGroups(const FighterData& fighter);
    void setLabel(Label label, int value);

    engine::Node* _root = nullptr;   // "jjsj.csb", a child
    int _shownType = 0;
    bool _busy = false;
    engine::ui::TextBMFont* _labels[kLabelCount] = {};
    engine::Node* _portraits[5] = {};     // "an_role_%d"
    engine::Node* _selection = nullptr;   // "jjsj_jinK"
};
