/*
 * Creates autoreleased one-touch listeners and clones them; a clone takes the call-backs, the
 * swallow flag and the enabled flag, but starts unregistered and bound to no node.
 */
#include "engine/input/EventListener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const
{
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallow = _swallow;
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
