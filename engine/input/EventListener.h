#pragma once

#include "engine/core/Ref.h"

#include <functional>

namespace engine {

class Event;
class Touch;

// Base of listeners registered with the EventDispatcher.
class EventListener : public Ref {
public:
    // A disabled listener receives nothing but stays registered.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    // The node the listener is bound to (scene-graph priority), or nullptr.
    Ref* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

    virtual EventListener* clone() const = 0;

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    bool _enabled = true;
    bool _registered = false;
    Ref* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long _order = 0; // registration order, for ties
};

// One touch at a time per call-back. onTouchBegan answers whether the listener claims the touch;
// only claimers get that touch's moved, ended and cancelled. With swallowing on, a claimed touch
// reaches no listener after this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    EventListenerTouchOneByOne* clone() const override;

    EventListenerTouchOneByOne() = default;   // for createAutoreleased; use create()

private:
    friend class EventDispatcher;
    bool _swallow = false;
};

} // namespace engine
