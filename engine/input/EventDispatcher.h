#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_set>
#include <vector>

namespace engine {

class ControllerEvent;
class EventListener;
class KeyEvent;
class Touch;

// How the dispatcher learns the draw order of the nodes listeners are bound to. The Director
// implements it over the running scene.
class SceneGraphOrder {
public:
    virtual ~SceneGraphOrder() = default;
    // Called once before a touch is offered to node-bound listeners.
    virtual void refreshOrder() = 0;
    // Whether listeners bound to `node` may receive touches now (on stage, not paused, shown),
    // and its draw rank from the last refreshOrder(): larger ranks are drawn later, on top.
    virtual bool rankOf(const Ref* node, std::int64_t& rank) const = 0;
};

// Delivers touches, keys, controller changes and the application's trips to the background to
// listeners of their kind. Touches: Order for a new touch: fixed priorities below 0 (ascending),
// then node-bound listeners topmost first, then fixed priorities above 0 (ascending). Listeners
// are retained while registered. Adding or removing listeners from a call-back is safe.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void setSceneGraphOrder(SceneGraphOrder* order) { _order = order; }

    // Bound to `node`: ordered by its draw order, asleep while it is off stage or paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Ref* node);
    // `priority` must not be 0 (0 is the scene-graph band); lower runs first.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Ref* node);
    void removeAllEventListeners();
    // Pausing a node's listeners keeps them registered but silent (Node::pause / resume).
    void pauseEventListenersForTarget(const Ref* node);
    void resumeEventListenersForTarget(const Ref* node);
    bool hasListenersForTarget(const Ref* node) const;
    std::size_t listenerCount() const;
    // Whether `listener` holds touch `id` (claimed on began, not yet ended).
    bool hasClaimed(const EventListener* listener, int id) const;

    // Feeds one touch event at a design-space location. Ids are the platform's finger ids; a
    // move, end or cancel of an unknown id is ignored.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& location);
    // Cancels every touch in progress (e.g. when the app goes to the background).
    void cancelAllTouches();
    // Every finger still down starts over where it is now: its claimers get a cancel, then it is
    // offered as a new touch to the listeners awake now. For a screen that comes back to life
    // under a finger that was put down while something else had the touches.
    void restartTouches();

    // Keys and controller changes have no location: every awake keyboard (controller) listener
    // hears them in the order a new touch is offered, until one stops the event. Answers whether
    // one did. Never call these inside a frame step (nor touches): input comes between steps.
    bool dispatchKey(KeyEvent& event);
    bool dispatchController(ControllerEvent& event);
    // Every awake application listener, in the same order.
    void dispatchDidEnterBackground();
    void dispatchWillEnterForeground();

private:
    bool isAwake(const EventListener& listener) const;
    void buildBeganOrder(std::vector<RefPtr<EventListener>>& out);
    // Calls `deliver` for each awake listener in the began order until it answers true (stop).
    void deliverInOrder(const std::function<bool(EventListener&)>& deliver);
    void purge();

    std::vector<RefPtr<EventListener>> _listeners; // registration order
    std::unordered_set<const Ref*> _pausedTargets;
    std::map<int, RefPtr<Touch>> _touches;
    // Claimers of each touch in the order they claimed it.
    std::map<int, std::vector<RefPtr<EventListener>>> _claims;
    SceneGraphOrder* _order = nullptr;
    unsigned long _nextOrder = 1;
    int _dispatchDepth = 0;
    bool _needsPurge = false;
};

} // namespace engine
