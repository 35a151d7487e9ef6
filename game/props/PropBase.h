#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace engine {
class Action;
class Sprite;
} // namespace engine

// The level-up power-up: raises all three weapon groups of the craft in play by one fire stage.
// It starts just above the top edge at a random x that keeps its picture on screen.
class PropBase : public engine::Node {
public:
    static PropBase* create();
    bool init() override;

    // Applies the power-up to the craft in play.
    virtual void useProp();

    engine::Sprite* getSprite() const { return _sprite; }
    engine::Vec2 getcurPoint() const { return getPosition(); }
    // The picture's box in world coordinates.
    engine::Rect getBoundingBox() const;
    // The kind's looping picture animation (eight frames, 0.05 s each).
    virtual engine::Action* propAni();

    PropBase() = default; // for createAutoreleased<T>(); use create()

protected:
    // Builds the picture from `firstPicture`, starts propAni() and places the prop.
    bool initWithPicture(const char* firstPicture);
    engine::Action* animationOf(const char* framePattern);

    engine::Sprite* _sprite = nullptr; // child at the prop's origin
};
