#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// One finger (or the mouse), in design coordinates: y up, origin bottom-left of 480 × 800.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    bool init(int id, const Vec2& location);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

    // Moves the touch: the old location becomes the previous one.
    void moveTo(const Vec2& location);

    Touch() = default;   // for createAutoreleased; use create()

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

} // namespace engine
