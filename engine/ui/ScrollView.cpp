/*
 * Moves an inner container, which holds the content, inside a clipped window. interceptTouch
 * follows a touch and calls dragBy, while glide, the spring back and the percent calls go through
 * startAutoScroll, whose scheduled step runs until the target is reached. The container's position
 * is its bottom left corner in the window, and its normal range on each axis is from
 * minInnerPosition to 0. Drags and auto scrolls reset _sinceMoved, which decides when the scroll
 * bars hide. Child calls are passed on to the container, so init must have created it first.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/media/TexturedQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

namespace {
const char* const kAutoScrollKey = "ui.scroll.auto";
const char* const kBarClockKey = "ui.scroll.bars";
constexpr float kBarWidth = 4.0f;
constexpr float kBarShowSeconds = 0.5f;
// A flick: the finger's speed over its last frames carries on for this long, easing out.
constexpr std::uint64_t kFlickFrames = 5;
constexpr float kGlideSeconds = 0.5f;
constexpr float kGlideReach = 0.25f;      // seconds of the flick's speed the glide covers
constexpr float kMinFlickSpeed = 200.0f;  // design units per second

float easeOutCubic(float t)
{
    // Fast first, then slow: t = 0.5 already gives 0.875 of the way.
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}
} // namespace

ScrollView* ScrollView::create()
{
    return createAutoreleased<ScrollView>();
}

bool ScrollView::init()
{
    if (!Layout::init()) return false;
    _inner = Layout::create();
    if (!_inner) return false;
    _inner->setName("InnerContainer");
    // Calls the Node version, since addChild of this class would put the container into itself.
    Node::addChild(_inner, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    // Counts the time since the last movement, set back by noteMovement; the check keeps a second
    // entry from scheduling another clock.
    if (!isScheduled(kBarClockKey)) schedule([this](float dt) { _sinceMoved += dt; }, kBarClockKey);
}

const Size& ScrollView::getInnerContainerSize() const
{
    return _inner->getContentSize();
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep the top edge where it is relative to the window.
    float top = _inner->getPositionY() + _inner->getContentSize().height;
    _inner->setContentSize(inner);
    // From y = -200 and height 500 the top is at 300; a new height of 800 gives y = -500, and the
    // top stays at 300.
    _inner->setPosition(_inner->getPositionX(), top - inner.height);
}

void ScrollView::setContentSize(const Size& size)
{
    Layout::setContentSize(size);
    // The container does not exist until init has created it.
    if (!_inner) return;
    const Size& inner = _inner->getContentSize();
    Size grown(std::max(inner.width, size.width), std::max(inner.height, size.height));
    _inner->setContentSize(grown);
    // The container only grows here, and its top left corner goes to the window's, so the scroll
    // position returns to the start.
    _inner->setPosition(0, size.height - grown.height);
}

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    // Taken as given: neither clamped to the scroll range nor counted as movement for the bars.
    _inner->setPosition(position);
}

Vec2 ScrollView::getInnerContainerPosition() const
{
    return _inner->getPosition();
}

Vec2 ScrollView::minInnerPosition() const
{
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    // A window 300 high over content 800 high gives -500: at y = -500 the content's top shows, at
    // 0 its bottom. Content that fits gives 0.
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::positionForPercent(const Vec2& percent) const
{
    Vec2 low = minInnerPosition();
    float px = std::clamp(std::isnan(percent.x) ? 0.0f : percent.x, 0.0f, 100.0f) / 100.0f;
    float py = std::clamp(std::isnan(percent.y) ? 0.0f : percent.y, 0.0f, 100.0f) / 100.0f;
    // Vertical per cent counts from the top, so with low.y = -500, 0 gives -500, 25 gives -375 and
    // 100 gives 0.
    return {low.x * px, low.y * (1.0f - py)};
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    Vec2 target = positionForPercent({percent, 0});
    startAutoScroll({target.x, _inner->getPositionY()}, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    Vec2 target = positionForPercent({0, percent});
    startAutoScroll({_inner->getPositionX(), target.y}, seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated)
{
    startAutoScroll(positionForPercent(percent), seconds, attenuated);
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    scrollToPercentHorizontal(percent, 0, false);
}

void ScrollView::jumpToPercentVertical(float percent)
{
    scrollToPercentVertical(percent, 0, false);
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent)
{
    scrollToPercentBothDirection(percent, 0, false);
}

void ScrollView::stopAutoScroll()
{
    _autoScrolling = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated)
{
    stopAutoScroll();
    noteMovement();
    // Written as a negation so that not-a-number also jumps straight to the target, like zero and
    // negative times.
    if (!(seconds > 0.0f)) {
        _inner->setPosition(target);
        return;
    }
    _autoScrolling = true;
    _scrollFrom = _inner->getPosition();
    _scrollTo = target;
    _scrollTime = seconds;
    _scrollElapsed = 0;
    _scrollAttenuated = attenuated;
    schedule(
        [this](float dt) {
            _scrollElapsed += dt;
            float t = std::min(1.0f, _scrollElapsed / _scrollTime);
            float eased = _scrollAttenuated ? easeOutCubic(t) : t;
            noteMovement();
            if (t >= 1.0f) {
                _inner->setPosition(_scrollTo);
                stopAutoScroll();
                return;
            }
            _inner->setPosition(_scrollFrom + (_scrollTo - _scrollFrom) * eased);
        },
        kAutoScrollKey);
}

void ScrollView::noteMovement()
{
    _sinceMoved = 0;
}

bool ScrollView::isScrollBarShown() const
{
    return _scrollBarEnabled && (!_scrollBarAutoHide || _sinceMoved < kBarShowSeconds || _dragging);
}

void ScrollView::dragBy(const Vec2& delta)
{
    Vec2 low = minInnerPosition();
    Vec2 pos = _inner->getPosition();
    bool horizontal = _direction == Direction::HORIZONTAL || _direction == Direction::BOTH;
    bool vertical = _direction == Direction::VERTICAL || _direction == Direction::BOTH;
    // With bounce a drag may go a little past the ends (and springs back on release).
    float slackX = _bounce ? getContentSize().width * 0.25f : 0.0f;
    float slackY = _bounce ? getContentSize().height * 0.25f : 0.0f;
    if (horizontal) pos.x = std::clamp(pos.x + delta.x, low.x - slackX, slackX);
    // With a height of 300 and low.y = -500 the slack is 75, so y may run from -575 to 75; without
    // bounce, from -500 to 0.
    if (vertical) pos.y = std::clamp(pos.y + delta.y, low.y - slackY, slackY);
    _inner->setPosition(pos);
    noteMovement();
}

void ScrollView::interceptTouch(TouchPhase phase, Touch* touch, Widget* sender)
{
    if (_direction == Direction::NONE) return;
    Vec2 point = touch->getLocation();
    switch (phase) {
    case TouchPhase::Began:
        stopAutoScroll();
        _tracking = true;
        _dragging = false;
        _touchStart = _touchLast = point;
        _samples.clear();
        break;
    case TouchPhase::Moved: {
        if (!_tracking) return;
        Vec2 delta = point - _touchLast;
        _touchLast = point;
        if (!_dragging) {
            Vec2 moved = point - _touchStart;
            // Only the distance along the scroll axis counts, so a sideways swipe over a vertical
            // view does not start a drag.
            float along = _direction == Direction::HORIZONTAL ? std::fabs(moved.x)
                          : _direction == Direction::VERTICAL ? std::fabs(moved.y)
                                                              : moved.length();
            if (along < kDragThreshold) return;
            _dragging = true;
            // Includes the movement held back below the threshold, so the content catches up with
            // the finger: if the third 4 unit step crosses it, delta is 12.
            delta = moved;
            // The touch now belongs to the scroll, so another widget that got it has to give it
            // up.
            if (sender && sender != this) sender->cancelTouchForScroll();
        }
        dragBy(delta);
        _samples.push_back({Director::getInstance()->getTotalFrames(), point});
        // With the newest sample at frame 110, those before 105 go; the newest itself always
        // stays.
        while (_samples.size() > 1 && _samples.back().frame - _samples.front().frame > kFlickFrames)
            _samples.pop_front();
        break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        // With bounce on, a release only brings content back into range and does not glide. The
        // flags are cleared last because these tests read _dragging.
        if (_dragging && _bounce) {
            Vec2 pos = _inner->getPosition();
            Vec2 low = minInnerPosition();
            Vec2 settled{std::clamp(pos.x, low.x, 0.0f), std::clamp(pos.y, low.y, 0.0f)};
            if (settled != pos) startAutoScroll(settled, 0.3f, true);
        } else if (_dragging && phase == TouchPhase::Ended) {
            glide();
        }
        _tracking = false;
        _dragging = false;
        break;
    }
}

void ScrollView::glide()
{
    if (_samples.size() < 2) return;
    const std::uint64_t now = Director::getInstance()->getTotalFrames();
    const DragSample& first = _samples.front();
    const DragSample& last = _samples.back();
    if (now - last.frame > 2) return;   // the finger stopped before it was lifted
    // The + 1 keeps the time above zero. Samples at frames 100 and 105, lifted at 105, count 6
    // frames, or 0.1 s at 60 frames per second; 60 units then make 600 units per second.
    const float seconds = float(now - first.frame + 1) * Director::getInstance()->getAnimationInterval();
    Vec2 velocity = (last.point - first.point) / seconds;
    if (_direction == Direction::HORIZONTAL) velocity.y = 0;
    if (_direction == Direction::VERTICAL) velocity.x = 0;
    if (velocity.length() < kMinFlickSpeed) return;
    Vec2 low = minInnerPosition();
    Vec2 target = _inner->getPosition() + velocity * kGlideReach;
    // The glide ends at the edge of the content and never uses the bounce slack.
    target = {std::clamp(target.x, low.x, 0.0f), std::clamp(target.y, low.y, 0.0f)};
    if (target != _inner->getPosition()) startAutoScroll(target, kGlideSeconds, true);
}

bool ScrollView::onTouchBegan(Touch* touch)
{
    if (!Widget::onTouchBegan(touch)) return false;
    interceptTouch(TouchPhase::Began, touch, this);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch)
{
    // Keeps the view alive until the handler returns, should a call in between drop the last other
    // reference.
    RefPtr<ScrollView> guard(this);
    interceptTouch(TouchPhase::Moved, touch, this);
    Widget::onTouchMoved(touch);
}

void ScrollView::onTouchEnded(Touch* touch)
{
    RefPtr<ScrollView> guard(this);
    interceptTouch(TouchPhase::Ended, touch, this);
    Widget::onTouchEnded(touch);
}

void ScrollView::onTouchCancelled(Touch* touch)
{
    RefPtr<ScrollView> guard(this);
    interceptTouch(TouchPhase::Cancelled, touch, this);
    Widget::onTouchCancelled(touch);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    Layout::visit(renderer, parentToWorld);
    // Drawn after the content and with the caller's renderer, not the one clipped to this view, so
    // the bars lie on top.
    if (isVisible() && isScrollBarShown()) drawScrollBars(renderer, getNodeToParentTransform().concat(parentToWorld));
}

void ScrollView::drawScrollBars(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    const Vec2 low = minInnerPosition();
    const Vec2 pos = _inner->getPosition();
    Color4B color{128, 128, 128, std::uint8_t(180 * getDisplayedOpacity() / 255)};
    bool horizontal = _direction == Direction::HORIZONTAL || _direction == Direction::BOTH;
    bool vertical = _direction == Direction::VERTICAL || _direction == Direction::BOTH;
    if (vertical && inner.height > view.height) {
        // The bar takes the same share of the window as the window does of the content: 300 over
        // 800 gives 112.5, with 12 as the least.
        float length = std::max(12.0f, view.height * view.height / inner.height);
        float travel = low.y < 0 ? std::clamp(pos.y / low.y, 0.0f, 1.0f) : 0.0f;   // 0 at the top
        // pos.y equal to low.y gives travel 1 and puts the bar at the upper end, while 0 puts it
        // at the bottom; with low.y = -500, a pos.y of -375 gives 0.75 and a bar at about 140.6.
        // The clamp keeps it inside the window during a bounce.
        float y = (view.height - length) * travel;
        drawSolidQuad(renderer, nodeToWorld, Rect(view.width - kBarWidth - 2, y, kBarWidth, length), color);
    }
    if (horizontal && inner.width > view.width) {
        float length = std::max(12.0f, view.width * view.width / inner.width);
        float travel = low.x < 0 ? std::clamp(pos.x / low.x, 0.0f, 1.0f) : 0.0f;
        float x = (view.width - length) * travel;
        drawSolidQuad(renderer, nodeToWorld, Rect(x, 2, length, kBarWidth), color);
    }
}

// --- children live in the inner container -------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder) { _inner->addChild(child, localZOrder); }
const std::vector<Node*>& ScrollView::getChildren() const { return _inner->getChildren(); }
std::size_t ScrollView::getChildrenCount() const { return _inner->getChildrenCount(); }
Node* ScrollView::getChildByTag(int tag) const { return _inner->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return _inner->getChildByName(name); }
void ScrollView::removeChild(Node* child, bool cleanup) { _inner->removeChild(child, cleanup); }
void ScrollView::removeChildByTag(int tag, bool cleanup) { _inner->removeChildByTag(tag, cleanup); }
void ScrollView::removeChildByName(const std::string& name, bool cleanup) { _inner->removeChildByName(name, cleanup); }
// Empties the container; the container itself stays in the view, ready for new children.
void ScrollView::removeAllChildren() { _inner->removeAllChildren(); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

} // namespace ui
} // namespace engine
