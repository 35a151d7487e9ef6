#pragma once

#include "engine/scene/Layer.h"

// The victory banner, laid over the still-running battle (the battle adds it to itself with
// z-order 99); it plays its fanfare and swallows every touch until the stage-clear screen comes.
class TGSLLayer : public engine::Layer {
public:
    static TGSLLayer* create();
    bool init() override;

    TGSLLayer() = default; // for createAutoreleased<T>(); use create()

private:
    engine::Node* _root = nullptr;   // "tgsl.csb", a child
};
