#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
}

// The stage-failed screen: back to the stage map, or again to the same stage's preparation.
class CGSBLayer : public engine::Layer {
public:
    static CGSBLayer* create();
    bool init() override;
    static engine::Scene* scene();

    void GoBackCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void AgainGKCallBaack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    CGSBLayer() = default; // for createAutoreleased<T>(); use create()

private:
    engine::Node* root = nullptr;   // "cgsb.csb", a child
};
