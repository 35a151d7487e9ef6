/*
 * Turns touches from a dispatcher listener into press state, touch events and clicks, and looks up
 * nodes of a tree by name or tag. A claimed touch sets _touchActive, moves keep _highlighted in
 * step with the finger, and lifting or cancelling clears both before the callbacks run. On the way
 * the touch is also passed to the enclosing scroll view, which can end the press early through
 * cancelTouchForScroll.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

Widget* Widget::create()
{
    return createAutoreleased<Widget>();
}

bool Widget::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

Widget::~Widget()
{
    // The listener's lambdas hold a bare `this`, so it must leave the dispatcher before the widget
    // is gone. The release pairs with the retain in updateListener.
    if (_listener) {
        if (_listener->isRegistered()) getEventDispatcher().removeEventListener(_listener);
        _listener->release();
    }
}

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    updateListener();
}

// Brings the registration in line with _touchEnabled. It may be called repeatedly: a registered
// listener is left alone and an unregistered one is added again, which onEnter relies on.
void Widget::updateListener()
{
    if (_touchEnabled) {
        if (_listener && _listener->isRegistered()) return;
        if (!_listener) {
            _listener = EventListenerTouchOneByOne::create();
            // Keeps the listener alive while it is unregistered, so the same object can be added
            // again later.
            _listener->retain();
            _listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
            _listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
            _listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
            _listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
        }
        _listener->setSwallowTouches(_swallowTouches);
        getEventDispatcher().addEventListenerWithSceneGraphPriority(_listener, this);
    } else if (_listener && _listener->isRegistered()) {
        getEventDispatcher().removeEventListener(_listener);
        // With the listener gone no end or cancel will arrive, so a press in progress is dropped
        // here. Only the pressed look is reset; the touch callback gets no event.
        if (_touchActive) {
            _touchActive = false;
            _highlighted = false;
            onPressStateChanged();
        }
    }
}

void Widget::onEnter()
{
    Node::onEnter();
    if (_touchEnabled) updateListener();
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_listener) _listener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled)
{
    if (enabled == _enabled) return;
    _enabled = enabled;
    // _touchActive stays set, so the touch still runs to its end. Since onTouchMoved counts a
    // disabled widget as not inside, lifting the finger then reports CANCELED and no click.
    if (!enabled) _highlighted = false;
    onPressStateChanged();
}

void Widget::setBright(bool bright)
{
    _bright = bright;
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // Testing in the widget's own space makes the box follow its rotation and scale.
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

namespace {

float g_touchTargetMinimum = 0;
std::function<bool(const Vec2&)> g_touchTargetBlocked;

} // namespace

void Widget::setTouchTargetMinimum(float size, std::function<bool(const Vec2&)> blocked)
{
    // The comparison also turns a negative or not-a-number size into 0, which switches growing off
    // for all widgets.
    g_touchTargetMinimum = size > 0 ? size : 0;
    g_touchTargetBlocked = std::move(blocked);
}

float Widget::getTouchTargetMinimum() { return g_touchTargetMinimum; }

// Builds the upright world-space box around the four corners, any of which can be outermost once
// the widget is rotated, and widens each short side about its middle. With a minimum of 44, a 20
// by 60 box becomes 44 by 60, so a point 15 to the right of the middle, outside the real box, is
// accepted because 15 <= 22.
bool Widget::inGrownArea(const Vec2& worldPoint) const
{
    if (g_touchTargetMinimum <= 0 || !growsTouchTarget()) return false;
    const Size& size = getContentSize();
    float left = 0, right = 0, bottom = 0, top = 0;
    bool first = true;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
        const Vec2 world = convertToWorldSpace(corner);
        left = first ? world.x : std::min(left, world.x);
        right = first ? world.x : std::max(right, world.x);
        bottom = first ? world.y : std::min(bottom, world.y);
        top = first ? world.y : std::max(top, world.y);
        first = false;
    }
    const float width = std::max(right - left, g_touchTargetMinimum);
    const float height = std::max(top - bottom, g_touchTargetMinimum);
    const float middleX = (left + right) / 2, middleY = (bottom + top) / 2;
    return std::abs(worldPoint.x - middleX) <= width / 2 && std::abs(worldPoint.y - middleY) <= height / 2;
}

// Another live control (shown, enabled, taking touches) right under the point.
bool Widget::anotherControlAt(const Vec2& worldPoint) const
{
    // Climbs to the top of the tree so that controls in other branches are seen too. The cast is
    // only there to walk the tree; nothing is changed.
    Node* root = const_cast<Widget*>(this);
    while (root->getParent()) root = root->getParent();
    bool found = false;
    root->walkInDrawOrder([&](Node& node) {
        auto* widget = dynamic_cast<Widget*>(&node);
        if (found || !widget || widget == this || !widget->_touchEnabled || !widget->_enabled || !widget->isRunning())
            return;
        // A control under a hidden parent is not on show either, so the whole chain has to be
        // visible.
        for (Node* n = widget; n; n = n->getParent())
            if (!n->isVisible()) return;
        // A container holding the control (a panel, a list) is no other control.
        for (Node* n = getParent(); n; n = n->getParent())
            if (n == widget) return;
        // Only the other control's real box counts, so two small neighbours with overlapping grown
        // areas do not shut each other out.
        found = widget->hitTest(worldPoint) && widget->isClippingParentContainsPoint(worldPoint);
    });
    return found;
}

bool Widget::takesTouchAt(const Vec2& worldPoint) const
{
    // A direct hit is accepted without asking the blocking function. The walk over the whole tree
    // comes last, when the cheaper tests have passed.
    if (!_enabled || !_touchEnabled || !isClippingParentContainsPoint(worldPoint)) return false;
    if (hitTest(worldPoint)) return true;
    return inGrownArea(worldPoint) && !(g_touchTargetBlocked && g_touchTargetBlocked(worldPoint)) &&
           !anotherControlAt(worldPoint);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    // Checks every clipping ancestor, not just the nearest, since a panel can itself be partly cut
    // off by one further up.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* widget = dynamic_cast<Widget*>(n);
        if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint)) return false;
    }
    return true;
}

ScrollView* Widget::enclosingScrollView() const
{
    // The nearest scroll view decides: if its touch is off the answer is null, and outer ones are
    // not tried.
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* scroll = dynamic_cast<ScrollView*>(n)) return scroll->isTouchEnabled() ? scroll : nullptr;
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch)
{
    Vec2 point = touch->getLocation();
    if (!takesTouchAt(point)) return false;
    // Handlers may remove the widget from its parent; the guard keeps it alive until this method
    // returns.
    RefPtr<Widget> guard(this);
    // Remembered for onTouchMoved: a touch that began in the grown area may stay anywhere in it,
    // while one that began on the widget leaves at the real edge.
    _grownTouch = !hitTest(point);
    _touchActive = true;
    _touchBeganPosition = _touchMovePosition = point;
    _highlighted = true;
    onPressStateChanged();
    if (ScrollView* scroll = enclosingScrollView()) scroll->interceptTouch(TouchPhase::Began, touch, this);
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch)
{
    if (!_touchActive) return;
    RefPtr<Widget> guard(this);
    _touchMovePosition = touch->getLocation();
    bool inside = _enabled && (hitTest(_touchMovePosition) || (_grownTouch && inGrownArea(_touchMovePosition))) &&
                  isClippingParentContainsPoint(_touchMovePosition);
    if (inside != _highlighted) {
        _highlighted = inside;
        onPressStateChanged();
    }
    if (ScrollView* scroll = enclosingScrollView()) {
        scroll->interceptTouch(TouchPhase::Moved, touch, this);
        if (!_touchActive) return;   // the scroll view took the touch over
    }
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch)
{
    if (!_touchActive) return;
    RefPtr<Widget> guard(this);
    // Cleared before any handler runs, so a cancelTouchForScroll call from one of them returns at
    // once and no second closing event is sent.
    _touchActive = false;
    _touchEndPosition = touch->getLocation();
    // Taken before the flag is cleared. The last move, or a disabling since then, decides between
    // ENDED and CANCELED; the lift point is not tested again.
    bool inside = _highlighted;
    _highlighted = false;
    onPressStateChanged();
    if (ScrollView* scroll = enclosingScrollView()) scroll->interceptTouch(TouchPhase::Ended, touch, this);
    if (inside) {
        sendTouchEvent(TouchEventType::ENDED);
        if (_clickCallback) _clickCallback(this);
    } else {
        sendTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch)
{
    if (!_touchActive) return;
    RefPtr<Widget> guard(this);
    _touchActive = false;
    _touchEndPosition = touch->getLocation();
    _highlighted = false;
    onPressStateChanged();
    if (ScrollView* scroll = enclosingScrollView()) scroll->interceptTouch(TouchPhase::Cancelled, touch, this);
    sendTouchEvent(TouchEventType::CANCELED);
}

// Unlike onTouchCancelled it does not report back to the scroll view and leaves the end position
// as it was. Later moves and the lift of the same touch are ignored, because _touchActive is
// already false.
void Widget::cancelTouchForScroll()
{
    if (!_touchActive) return;
    RefPtr<Widget> guard(this);
    _touchActive = false;
    _highlighted = false;
    onPressStateChanged();
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::sendTouchEvent(TouchEventType type)
{
    if (!_touchCallback) return;
    TouchCallback callback = _touchCallback;   // the handler may replace its own listener
    callback(this, type);
}

Color4B Widget::drawColor() const
{
    Color3B c = getDisplayedColor();
    // Halves each channel, rounding down (255 gives 127); the opacity is untouched.
    if (!_bright) c = Color3B{std::uint8_t(c.r / 2), std::uint8_t(c.g / 2), std::uint8_t(c.b / 2)};
    return Color4B{c.r, c.g, c.b, getDisplayedOpacity()};
}

namespace {

// Tests a node before its children and finishes one child's branch before the next, so a deep
// match in the first child wins over the second child itself.
template <typename Match>
Node* seek(Node* node, const Match& match)
{
    if (match(node)) return node;
    for (Node* child : node->getChildren())
        if (Node* found = seek(child, match)) return found;
    return nullptr;
}

} // namespace

Node* seekNodeByName(Node* root, const std::string& name)
{
    if (!root) {
        NG_LOG_WARN("lookup of \"%s\" in a missing layout", name.c_str());
        return nullptr;
    }
    Node* found = seek(root, [&](Node* n) { return n->getName() == name; });
    if (!found)
        NG_LOG_WARN("no node named \"%s\" below \"%s\"", name.c_str(), root->getName().c_str());
    return found;
}

Widget* seekWidgetByName(Node* root, const std::string& name)
{
    if (!root) {
        NG_LOG_WARN("lookup of widget \"%s\" in a missing layout", name.c_str());
        return nullptr;
    }
    Node* found =
        seek(root, [&](Node* n) { return n->getName() == name && dynamic_cast<Widget*>(n) != nullptr; });
    if (!found)
        NG_LOG_WARN("no widget named \"%s\" below \"%s\"", name.c_str(), root->getName().c_str());
    return static_cast<Widget*>(found);
}

Widget* seekWidgetByTag(Node* root, int tag)
{
    if (!root) return nullptr;
    Node* found = seek(root, [&](Node* n) { return n->getTag() == tag && dynamic_cast<Widget*>(n) != nullptr; });
    if (!found) NG_LOG_WARN("no widget with tag %d below \"%s\"", tag, root->getName().c_str());
    return static_cast<Widget*>(found);
}

} // namespace ui
} // namespace engine
