/*
 * Turns touches from the event dispatcher into calls of virtual handlers on a node sized to the
 * design window. One listener, held in _touchListener while touches are on, carries the calls.
 */
#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

bool Layer::init()
{
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    // A listener that is no longer registered counts as off, so enabling again then builds a fresh
    // one.
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        getEventDispatcher().removeEventListener(_touchListener.get());
        _touchListener = nullptr;
        return;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(_swallowsTouches);
    // The lambdas hold a bare this; Node's destructor removes the target's listeners, so the layer
    // must be their target.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

void Layer::setSwallowsTouches(bool swallow)
{
    _swallowsTouches = swallow;
    // A live listener is updated at once; otherwise setTouchEnabled passes the stored value on
    // later.
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

bool Layer::onTouchBegan(Touch*, Event*)
{
    // Claims nothing by default, so a subclass must override this to receive a touch.
    return false;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

} // namespace engine
