#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

// The comic a new player sees once (frames 0-125), then, 1.5 s after its last frame, the main
// menu; from then on the tutorial stands at step 0.
class PosterScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "sigemanhua.csb";
    static constexpr int kLastFrame = 125;
    static constexpr float kHoldSeconds = 1.5f;

    static engine::Scene* createScene();
    static PosterScene* create();
    bool init() override;

    void toMainScene(float dt);
    void update(float dt) override;

    PosterScene() = default; // for createAutoreleased; use create()

private:
    engine::Node* _root = nullptr; // "sigemanhua.csb", a child
};
