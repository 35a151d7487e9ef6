#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

namespace ui {

class ScrollView;

// Base of the touchable widgets loaded from layouts. A widget with touch enabled claims a touch
// that begins on it (inside its content box and inside every clipping container above it) and
// swallows it; it reports began / moved / ended / cancelled to its listener with itself as the
// sender. A touch that ends outside the widget is reported as cancelled, so handlers that act on
// "ended" act only when the finger is lifted on the widget.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A disabled widget takes no touches (and buttons show their disabled picture).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A widget that is not bright is drawn dimmed; it still takes touches.
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    // Whether the touch in progress is over the widget.
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    // Called when a touch ends on the widget, after the touch listener.
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // Whether `worldPoint` is on the widget's content box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping container above the widget contains `worldPoint`.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    // Touch screens: a control smaller than `size` (world points) on a side also takes touches
    // within that size around its middle, where no other control is and `blocked` does not say
    // no (a game's drag area). The picture and the layout stay as they are. 0, the default, is off.
    static void setTouchTargetMinimum(float size, std::function<bool(const Vec2&)> blocked = nullptr);
    static float getTouchTargetMinimum();
    // Whether the control would take a touch beginning at `worldPoint`: on it, or in its grown area.
    bool takesTouchAt(const Vec2& worldPoint) const;

    // The last touch's positions, in world space.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Touch handlers (the widget's own listener calls them).
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // A scroll view above the widget took over the touch (the finger started dragging): the
    // widget lets go without acting.
    void cancelTouchForScroll();

    // Whether this widget clips what it contains (panels and scroll views can).
    virtual bool isClippingEnabled() const { return false; }

    // Registers the touch listener again when a widget removed with clean-up comes back on stage.
    void onEnter() override;

    Widget() = default;   // for createAutoreleased; use create()
    ~Widget() override;

protected:
    // Pressed-state changes: buttons swap pictures and zoom.
    virtual void onPressStateChanged() {}
    void sendTouchEvent(TouchEventType type);
    // The colour drawn with: dimmed when not bright.
    Color4B drawColor() const;
    ScrollView* enclosingScrollView() const;

protected:
    // Controls that grow their touch area where they are small (buttons); plain widgets do not.
    virtual bool growsTouchTarget() const { return false; }

private:
    void updateListener();
    bool inGrownArea(const Vec2& worldPoint) const;
    bool anotherControlAt(const Vec2& worldPoint) const;

    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    bool _touchActive = false;
    bool _grownTouch = false;   // the touch in progress began in the grown area
    EventListenerTouchOneByOne* _listener = nullptr;   // held by the dispatcher
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
};

// Depth-first (children in draw order) the first widget below or at `root` named `name`. Logs a
// warning and answers null when there is none, so a layout missing a widget is visible in the
// log, not a crash.
Widget* seekWidgetByName(Node* root, const std::string& name);
// The same for any node.
Node* seekNodeByName(Node* root, const std::string& name);
Widget* seekWidgetByTag(Node* root, int tag);

} // namespace ui
} // namespace engine
