/*
 * Delivers touches, keys, controller changes and application changes to registered listeners. A
 * touch that begins is offered down a freshly sorted list, and the listeners that claim it form
 * the list that gets its later moves and its end; the other kinds walk a sorted list each time.
 * Removal only marks a listener as unregistered while a dispatch is running, and the outermost
 * dispatch sweeps the marked ones out when its depth count returns to zero. Since call-backs may
 * change registrations or dispatch again, loops that call them run over copies holding references
 * and ask again whether each listener is awake.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Log.h"
#include "engine/input/ControllerEvent.h"
#include "engine/input/DeviceListeners.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/Touch.h"

#include <algorithm>

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // Listeners may outlive the dispatcher through references held elsewhere; this clears their
    // registered mark and node pointer, without which a later registration would be refused.
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Ref* node)
{
    if (!listener || !node) return;
    if (listener->_registered) {
        NG_LOG_WARN("EventDispatcher: a listener can be registered only once");
        return;
    }
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = 0;
    // The running number settles ties in buildBeganOrder between listeners of equal rank or
    // priority.
    listener->_order = _nextOrder++;
    _listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener) return;
    // Zero has no place in the sort: buildBeganOrder puts negative priorities before the
    // node-bound listeners and the rest after them.
    if (priority == 0) {
        NG_LOG_WARN("EventDispatcher: fixed priority 0 is reserved for node-bound listeners");
        return;
    }
    if (listener->_registered) {
        NG_LOG_WARN("EventDispatcher: a listener can be registered only once");
        return;
    }
    listener->_registered = true;
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_order = _nextOrder++;
    _listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener || !listener->_registered) return;
    // Clearing the mark silences the listener at once, even in the middle of a dispatch, because
    // isAwake tests it before each call. The entry itself stays in the list until purge.
    listener->_registered = false;
    listener->_node = nullptr;
    _needsPurge = true;
    if (_dispatchDepth == 0) purge();
}

void EventDispatcher::removeEventListenersForTarget(const Ref* node)
{
    // Fixed-priority listeners carry a null node, so a null argument would match and remove all of
    // them.
    if (!node) return;
    bool any = false;
    for (auto& listener : _listeners) {
        if (listener->_registered && listener->_node == node) {
            listener->_registered = false;
            listener->_node = nullptr;
            any = true;
        }
    }
    // Done even if the node had no listeners: pauses are kept by address, and a mark left behind
    // would silence a later node created at the same one.
    _pausedTargets.erase(node);
    if (!any) return;
    _needsPurge = true;
    if (_dispatchDepth == 0) purge();
}

void EventDispatcher::removeAllEventListeners()
{
    for (auto& listener : _listeners) {
        listener->_registered = false;
        listener->_node = nullptr;
    }
    _pausedTargets.clear();
    _needsPurge = true;
    if (_dispatchDepth == 0) {
        purge();
        _claims.clear();
        _touches.clear();
    }
}

void EventDispatcher::pauseEventListenersForTarget(const Ref* node)
{
    // The pause belongs to the node, not to its listeners, so a listener added to the node
    // afterwards is asleep too until the node is resumed.
    if (node) _pausedTargets.insert(node);
}

void EventDispatcher::resumeEventListenersForTarget(const Ref* node)
{
    _pausedTargets.erase(node);
}

bool EventDispatcher::hasListenersForTarget(const Ref* node) const
{
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [node](const RefPtr<EventListener>& l) { return l->_registered && l->_node == node; });
}

std::size_t EventDispatcher::listenerCount() const
{
    return static_cast<std::size_t>(std::count_if(
        _listeners.begin(), _listeners.end(), [](const RefPtr<EventListener>& l) { return l->_registered; }));
}

bool EventDispatcher::hasClaimed(const EventListener* listener, int id) const
{
    auto it = _claims.find(id);
    if (it == _claims.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

// Callers run this only at dispatch depth zero. It drops the dispatcher's references from the
// listener list and from the claims, so a removed listener gets no more of a touch it had claimed.
void EventDispatcher::purge()
{
    if (!_needsPurge) return;
    _needsPurge = false;
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                    [](const RefPtr<EventListener>& l) { return !l->_registered; }),
                     _listeners.end());
    for (auto& [id, claimers] : _claims) {
        (void)id;
        claimers.erase(std::remove_if(claimers.begin(), claimers.end(),
                                      [](const RefPtr<EventListener>& l) { return !l->_registered; }),
                       claimers.end());
    }
}

// Decides whether a listener may be called right now. A fixed-priority one only has to be
// registered and enabled; a node-bound one also needs an unpaused node that the draw order can
// rank, so without an order source it sleeps.
bool EventDispatcher::isAwake(const EventListener& listener) const
{
    if (!listener._registered || !listener._enabled) return false;
    if (!listener._node) return true;
    if (_pausedTargets.count(listener._node)) return false;
    // The rank's value is not used here, only whether the node has one.
    std::int64_t rank = 0;
    return _order && _order->rankOf(listener._node, rank);
}

// Sorts the awake listeners into calling order. For example, fixed -5, fixed 2 and two nodes drawn
// at ranks 3 and 7 come out as fixed -5, rank 7 (key -7), rank 3 (key -3), fixed 2. The result
// holds references, so a listener removed by a call-back stays alive until the walk is over.
void EventDispatcher::buildBeganOrder(std::vector<RefPtr<EventListener>>& out)
{
    struct Entry {
        EventListener* listener;
        int band;         // 0: fixed < 0, 1: node-bound, 2: fixed > 0
        std::int64_t key; // priority, or minus the draw rank (topmost first)
        unsigned long order;
    };
    std::vector<Entry> entries;
    bool needOrder = std::any_of(_listeners.begin(), _listeners.end(),
                                 [](const RefPtr<EventListener>& l) { return l->_registered && l->_node; });
    // Ranks must be current before isAwake and the sort read them; with no node-bound listener the
    // refresh is spared.
    if (needOrder && _order) _order->refreshOrder();
    for (auto& l : _listeners) {
        if (!isAwake(*l)) continue;
        if (l->_node) {
            std::int64_t rank = 0;
            // No null check on the order source is needed: isAwake has just returned true for a
            // node-bound listener, which requires one.
            _order->rankOf(l->_node, rank);
            entries.push_back({l.get(), 1, -rank, l->_order});
        } else {
            entries.push_back({l.get(), l->_fixedPriority < 0 ? 0 : 2, l->_fixedPriority, l->_order});
        }
    }
    // Several listeners on one node: the one registered last is asked first, as it was most
    // likely added by the code on top.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.key != b.key) return a.key < b.key;
        // With registration numbers 4 and 9, two listeners on the same node run 9 then 4, while
        // two of the same fixed priority run 4 then 9.
        return a.band == 1 ? a.order > b.order : a.order < b.order;
    });
    out.clear();
    for (const Entry& e : entries)
        out.emplace_back(e.listener);
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& location)
{
    ++_dispatchDepth;
    if (phase == TouchPhase::Began) {
        if (_touches.count(id)) {
            // A began for a finger already down: the platform lost its end; finish it first.
            --_dispatchDepth;
            // The depth is lowered around this call so that the nested cancel counts as a dispatch
            // of its own and may purge when it is the outermost. No listener list is being walked
            // yet at this point.
            dispatchTouch(TouchPhase::Cancelled, id, _touches[id]->getLocation());
            ++_dispatchDepth;
        }
        RefPtr<Touch> touch = Touch::create(id, location);
        _touches[id] = touch;
        std::vector<RefPtr<EventListener>> order;
        buildBeganOrder(order);
        Event event(phase, touch.get());
        for (auto& listener : order) {
            auto* oneByOne = dynamic_cast<EventListenerTouchOneByOne*>(listener.get());
            // A listener without onTouchBegan cannot claim, and therefore gets none of the touch's
            // later phases either.
            if (!oneByOne || !isAwake(*oneByOne) || !oneByOne->onTouchBegan) continue;
            if (oneByOne->onTouchBegan(touch.get(), &event)) {
                // The claim is recorded before the stop test below, so a listener that both claims
                // and stops the event keeps its touch. Claimers that do not swallow let others
                // further down claim the same touch.
                _claims[id].push_back(listener);
                if (oneByOne->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        // A touch nobody claimed is forgotten, and its later moves and end return early as an
        // unknown id.
        if (_claims[id].empty()) {
            _claims.erase(id);
            _touches.erase(id);
        }
    } else {
        auto found = _touches.find(id);
        if (found == _touches.end()) {
            --_dispatchDepth;
            return;
        }
        RefPtr<Touch> touch = found->second;
        if (phase == TouchPhase::Moved)
            touch->moveTo(location);
        else if (location != touch->getLocation())
            touch->moveTo(location);
        // A copy: call-backs may add or remove listeners, or end the touch.
        std::vector<RefPtr<EventListener>> claimers = _claims[id];
        bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
        if (finished) {
            // Forgotten before the call-backs run: inside them hasClaimed already answers false,
            // and the same id can begin anew. The local copies keep the touch and its claimers
            // alive meanwhile.
            _claims.erase(id);
            _touches.erase(id);
        }
        Event event(phase, touch.get());
        for (auto& listener : claimers) {
            // Only touch listeners get into the claims, through the checked cast in the Began
            // branch, so no check is repeated here.
            auto* oneByOne = static_cast<EventListenerTouchOneByOne*>(listener.get());
            // A sleeping claimer is passed over for an end or cancel as well, and its claim is
            // gone by then.
            if (!isAwake(*oneByOne)) continue;
            const auto& handler = phase == TouchPhase::Moved   ? oneByOne->onTouchMoved
                                  : phase == TouchPhase::Ended ? oneByOne->onTouchEnded
                                                               : oneByOne->onTouchCancelled;
            if (handler) handler(touch.get(), &event);
            if (event.isStopped()) break;
        }
    }
    --_dispatchDepth;
    if (_dispatchDepth == 0) purge();
}

void EventDispatcher::cancelAllTouches()
{
    // Ids and places are copied first because each cancel erases its entry from the map being
    // read.
    std::vector<std::pair<int, Vec2>> active;
    for (auto& [id, touch] : _touches)
        active.emplace_back(id, touch->getLocation());
    for (auto& [id, location] : active)
        dispatchTouch(TouchPhase::Cancelled, id, location);
}

// Cancels each held touch and begins it again where it is, so that the listeners awake now can
// compete for it. One that nobody claims this time is dropped until its finger goes down again.
void EventDispatcher::restartTouches()
{
    std::vector<std::pair<int, Vec2>> active;
    for (auto& [id, touch] : _touches)
        active.emplace_back(id, touch->getLocation());
    for (auto& [id, location] : active) {
        dispatchTouch(TouchPhase::Cancelled, id, location);
        dispatchTouch(TouchPhase::Began, id, location);
    }
}

// Shared walk for everything but touches. The function passed in returns true to end the walk, and
// false for a listener of another kind so that the walk goes on past it.
void EventDispatcher::deliverInOrder(const std::function<bool(EventListener&)>& deliver)
{
    ++_dispatchDepth;
    std::vector<RefPtr<EventListener>> order;
    buildBeganOrder(order);
    for (auto& listener : order) {
        // An earlier listener may have put this one to sleep or removed it.
        if (!isAwake(*listener)) continue;
        if (deliver(*listener)) break;
    }
    --_dispatchDepth;
    if (_dispatchDepth == 0) purge();
}

// Returns whether a listener stopped the event, which lets the caller tell a consumed key from one
// left over.
bool EventDispatcher::dispatchKey(KeyEvent& event)
{
    const bool pressed = event.getPhase() == KeyPhase::Pressed;
    deliverInOrder([&](EventListener& listener) {
        auto* keyboard = dynamic_cast<EventListenerKeyboard*>(&listener);
        if (!keyboard) return false;
        const auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (handler) handler(event.getKeyCode(), &event);
        return event.isStopped();
    });
    return event.isStopped();
}

bool EventDispatcher::dispatchController(ControllerEvent& event)
{
    deliverInOrder([&](EventListener& listener) {
        auto* controller = dynamic_cast<EventListenerController*>(&listener);
        if (!controller) return false;
        const int id = event.getController();
        switch (event.getPhase()) {
        case ControllerPhase::Connected:
            if (controller->onConnected) controller->onConnected(id, &event);
            break;
        case ControllerPhase::Disconnected:
            if (controller->onDisconnected) controller->onDisconnected(id, &event);
            break;
        case ControllerPhase::ButtonPressed:
            if (controller->onButtonPressed) controller->onButtonPressed(id, event.getButton(), &event);
            break;
        case ControllerPhase::ButtonReleased:
            if (controller->onButtonReleased) controller->onButtonReleased(id, event.getButton(), &event);
            break;
        case ControllerPhase::AxisMoved:
            if (controller->onAxisMoved) controller->onAxisMoved(id, event.getAxis(), event.getValue(), &event);
            break;
        }
        return event.isStopped();
    });
    return event.isStopped();
}

void EventDispatcher::dispatchDidEnterBackground()
{
    deliverInOrder([](EventListener& listener) {
        auto* application = dynamic_cast<EventListenerApplication*>(&listener);
        if (application && application->onDidEnterBackground) application->onDidEnterBackground();
        // Never ends the walk, so one screen's reaction cannot keep the news from the next.
        return false;
    });
}

void EventDispatcher::dispatchWillEnterForeground()
{
    deliverInOrder([](EventListener& listener) {
        auto* application = dynamic_cast<EventListenerApplication*>(&listener);
        if (application && application->onWillEnterForeground) application->onWillEnterForeground();
        return false;
    });
}

} // namespace engine
