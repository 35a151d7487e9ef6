#pragma once

#include "engine/scene/Layer.h"

// The defeat banner, laid over the paused battle (added to the battle's scene with z-order 99).
// TOCGSB() leads to the stage-failed screen 1 s later.
class TGSBLayer : public engine::Layer {
public:
    static TGSBLayer* create();
    bool init() override;

    void TOCGSB();
    // The 1 s timer: replaces the running scene by a new stage-failed scene.
    void TOCGSB(float dt);

    TGSBLayer() = default; // for createAutoreleased<T>(); use create()

private:
    engine::Node* _root = nullptr;   // "tgsb.csb", a child
};
