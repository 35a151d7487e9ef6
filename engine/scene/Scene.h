#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of the running tree. It covers the design area: content size 480 × 800 (the
// Director's design size), anchor and position at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    Scene() = default; // for createAutoreleased<T>(); use create()
};

} // namespace engine
