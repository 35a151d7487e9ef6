#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace engine {
namespace ui {
class TextBMFont;
}
} // namespace engine

// The top bar: stamina (of 80), coins and diamonds, with plus buttons that open the diamond shop.
// Screens carry it as their child with tag kTag and refresh it through updateData() after they
// change the profile. It also gives back one stamina point every 360 s while it is shown.
class TopLayer : public engine::Layer {
public:
    static constexpr int kTag = 2;
    // Builds the diamond shop popup the plus buttons open (the shop screen registers it).
    using PopupFactory = std::function<engine::Node*()>;

    static TopLayer* create();
    bool init() override;

    void updateData();
    // Refreshes every top bar under `root` (a whole scene: whatever is under a popup that pays).
    static void updateAllUnder(engine::Node* root);
    // Every 1 s: one stamina point once 360 s have passed since the last one.
    void PSScheduler(float dt);
    void YHBJCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The shop popup's factory; with none registered the plus buttons only press and release.
    static void setDiamondShopOpener(PopupFactory factory);

    TopLayer() = default; // for createAutoreleased<T>(); use create()

private:
    void bindWidgets();

    engine::Node* _root = nullptr;                      // "tjz.csb", a child
    engine::ui::TextBMFont* _stamina = nullptr;   // "zt_tiL"
    engine::ui::TextBMFont* _coins = nullptr;     // "zt_jinB"
    engine::ui::TextBMFont* _diamonds = nullptr;  // "zt_zuanS"
};
