#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
} // namespace engine

// The stage-failed screen: back to the stage map, or again to the same stage's preparation.
class CGSBLayer : public engine::Layer {
public:
    static CGSBLayer* create();
    bool init() override;
    static engine::Scene* createScene();

    void GoBackCallback(engine::Ref* sender);
    void AgainGKCallBaack(engine::Ref* sender);

    CGSBLayer() = default; // for createAutoreleased<T>(); use create()

private:
    engine::Node* _root = nullptr;   // "cgsb.csb", a child
};
