#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
namespace ui {
class TextAtlas;
}
} // namespace engine

// The combat power popup that ends every upgrade: it counts the shown power up from the old value
// to the new one in ten steps, then leaves by itself. It cannot be dismissed and swallows every
// touch meanwhile. Closing while the tutorial is at step 1 ends the tutorial with its reward.
class ZLTSLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "zlts.csb";
    static constexpr const char* kSound = "music/upgrade0.mp3";
    static constexpr float kStepSeconds = 0.05f;
    static constexpr int kSteps = 10;
    static constexpr int kInEnd = 10;    // frames 0-10 bring the popup in
    static constexpr int kOutEnd = 33;   // frames 10-33 take it out

    // --- factory and set-up ---------------------------------------------------------------------
    // The caller adds it with z-order 99.
    static ZLTSLayer* create(int oldPower, int newPower);
    bool init(int oldPower, int newPower);
    using Layer::init;

    // --- counting -------------------------------------------------------------------------------
    void numUp(float dt);

    ZLTSLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();
    void showPower(int power);
    void leave();
    void grantTutorialReward(engine::Node* parent);

    int _oldPower = 0;
    int _newPower = 0;
    engine::Node* _root = nullptr;              // "zlts.csb", a child
    int _steps = 0;
    engine::ui::TextAtlas* _power = nullptr;    // "zt_zhanDL"
};
