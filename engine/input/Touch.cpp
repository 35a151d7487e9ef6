/*
 * Keeps a touch's current, previous and start locations, which begin equal, so getDelta is zero
 * until the first moveTo.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location)
{
    return createAutoreleased<Touch>(id, location);
}

bool Touch::init(int id, const Vec2& location)
{
    _id = id;
    _location = _previous = _start = location;
    return true;
}

void Touch::moveTo(const Vec2& location)
{
    _previous = _location;
    _location = location;
}

} // namespace engine
