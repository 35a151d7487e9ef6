#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

class Node;

// What actions may change on the object they run on. Node implements it; the action module
// depends on this interface only, so it sits below the scene graph.
class ActionTarget : public Ref {
public:
    virtual Vec2 getPosition() const = 0;
    virtual void setPosition(const Vec2& position) = 0;
    virtual float getScaleX() const = 0;
    virtual float getScaleY() const = 0;
    virtual void setScaleX(float scaleX) = 0;
    virtual void setScaleY(float scaleY) = 0;
    // Degrees, clockwise; X and Y rotation skews (equal for a plain rotation).
    virtual float getRotationSkewX() const = 0;
    virtual float getRotationSkewY() const = 0;
    virtual void setRotationSkewX(float degrees) = 0;
    virtual void setRotationSkewY(float degrees) = 0;
    virtual std::uint8_t getOpacity() const = 0;
    virtual void setOpacity(std::uint8_t opacity) = 0;
    virtual Color3B getColor() const = 0;
    virtual void setColor(const Color3B& color) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void removeFromParentAndCleanup(bool cleanup) = 0;
    // The scene-graph node behind this target (nullptr for other targets).
    virtual Node* asNode() { return nullptr; }
};

} // namespace engine
