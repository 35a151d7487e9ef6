#pragma once

#include "engine/input/Event.h"
#include "engine/ui/Layout.h"

#include <cstdint>
#include <deque>
#include <string>

namespace engine {
namespace ui {

// A clipped window (its content size) onto a larger inner container. Children added to the scroll
// view go into the inner container, whose origin is its bottom left corner; it starts with its top
// edge at the window's top. A finger drags it along the allowed direction, also when the touch
// began on a button inside (once the finger has moved 10 units the button lets go); a flick keeps
// it gliding for a moment after the finger is lifted. Scrolls to a
// percentage take a time and may ease out (cubic). Percentages: horizontal 0 = left edge shown,
// 100 = right edge; vertical 0 = top edge shown, 100 = bottom edge.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static constexpr float kDragThreshold = 10.0f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _inner; }
    // Never smaller than the window; the top edge stays where it was relative to the window.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;
    void setContentSize(const Size& size) override;

    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    void scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    bool isAutoScrolling() const { return _autoScrolling; }
    bool isDragging() const { return _dragging; }
    void stopAutoScroll();

    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    // With auto-hide on (the default) the bars show only while the view moves.
    void setScrollBarAutoHideEnabled(bool autoHide) { _scrollBarAutoHide = autoHide; }
    bool isScrollBarAutoHideEnabled() const { return _scrollBarAutoHide; }
    // Whether the bars would be drawn now.
    bool isScrollBarShown() const;
    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }

    // Children go to the inner container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);

    // Touches of widgets inside, so a drag that starts on a button still scrolls.
    void interceptTouch(TouchPhase phase, Touch* touch, Widget* sender);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void onEnter() override;

    ScrollView() = default;   // for createAutoreleased; use create()
    ~ScrollView() override = default;

private:
    Vec2 minInnerPosition() const;   // the inner container's lowest x and y (both ≤ 0)
    Vec2 positionForPercent(const Vec2& percent) const;
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void dragBy(const Vec2& delta);
    void noteMovement();
    void glide();   // after a flick
    void drawScrollBars(Renderer& renderer, const AffineTransform& nodeToWorld);

    Layout* _inner = nullptr;   // a child, owned by the tree
    Direction _direction = Direction::VERTICAL;
    bool _scrollBarEnabled = true;
    bool _scrollBarAutoHide = true;
    bool _bounce = false;

    bool _autoScrolling = false;
    Vec2 _scrollFrom, _scrollTo;
    float _scrollTime = 0, _scrollElapsed = 0;
    bool _scrollAttenuated = false;

    bool _tracking = false;   // a touch is down on the view or a widget inside
    bool _dragging = false;
    Vec2 _touchStart, _touchLast;
    struct DragSample {
        std::uint64_t frame;
        Vec2 point;
    };
    std::deque<DragSample> _samples;   // the last moves of a drag, for the flick speed
    float _sinceMoved = 1e9f;   // seconds since the view last moved, for auto-hidden bars
};

} // namespace ui
} // namespace engine
