#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
class TextBMFont;
} // namespace ui
} // namespace engine

// The wishing popup: five wishes of rising price, each paying back more diamonds than it cost,
// one grade after the other. While a wish is paid for and its animation plays the popup is busy:
// it cannot be closed nor wished again until the reward popup is dismissed.
class ZSXYLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "zsxy.csb";
    static constexpr const char* kHintLayout = "kj_tiS_0.csb";
    static constexpr const char* kHintName = "kj_tiS";
    static constexpr int kWishFirstFrame = 10;
    static constexpr int kWishLastFrame = 18;

    // --- factory and set-up ---------------------------------------------------------------------
    static ZSXYLayer* create();
    bool init() override;

    // --- refresh from the data store --------------------------------------------------------------
    void updateDate();

    // --- button handlers ----------------------------------------------------------------------------
    void XYCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    bool isBusy() const { return busy; }

    ZSXYLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();
    // The end of the wish animation: the payout, once per wish.
    void payOut();

    engine::Node* _root = nullptr;                 // "zsxy.csb", a child
    bool busy = false;
    bool paidOut = false;
    engine::ui::Button* _wish = nullptr;           // "an_xuY"
    engine::ui::TextBMFont* _shownMax = nullptr;   // "zt_zuiDHD"
    engine::ui::TextBMFont* _price = nullptr;      // "zt_benCXH"
    engine::Node* _noneLeft = nullptr;             // "kj_huiG"
};
