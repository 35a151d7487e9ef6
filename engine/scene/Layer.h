#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

// A full-window node that can take touches. setTouchEnabled(true) registers a one-by-one
// listener bound to the layer that forwards to the virtual onTouch… handlers below; the layer
// claims a touch when onTouchBegan answers true.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener && _touchListener->isRegistered(); }
    // Whether a touch the layer claims reaches nothing below it; on by default.
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return _swallowsTouches; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    Layer() = default; // for createAutoreleased<T>(); use create()

private:
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    bool _swallowsTouches = true;
};

} // namespace engine
