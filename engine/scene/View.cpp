/*
 * Maps between window pixels and design points. Each setter stores its input and calls update(),
 * which derives scale and viewport from the two sizes and the policy, then has updateVisible()
 * derive the on-screen part. The converters only read these stored results.
 */
#include "engine/scene/View.h"

#include <algorithm>

namespace engine {

View::View() : _frameSize(480.0f, 800.0f), _designSize(480.0f, 800.0f)
{
    update();
}

void View::setFrameSize(const Size& frameSize)
{
    _frameSize = frameSize;
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // A rejected size leaves the old mapping whole; update() divides by both values.
    if (width <= 0.0f || height <= 0.0f) return;
    _designSize = {width, height};
    _policy = policy;
    update();
}

void View::update()
{
    if (_frameSize.width <= 0.0f || _frameSize.height <= 0.0f) {
        // A minimised window: keep the mapping usable.
        _scaleX = _scaleY = 1.0f;
        _viewport = {0.0f, 0.0f, _designSize.width, _designSize.height};
        updateVisible();
        return;
    }
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    switch (_policy) {
    case ResolutionPolicy::ShowAll:
        _scaleX = _scaleY = std::min(sx, sy);
        break;
    case ResolutionPolicy::NoBorder:
        _scaleX = _scaleY = std::max(sx, sy);
        break;
    case ResolutionPolicy::ExactFit:
        _scaleX = sx;
        _scaleY = sy;
        break;
    }
    float w = _designSize.width * _scaleX, h = _designSize.height * _scaleY;
    // Equal margins centre the area, and cropping makes them negative: a 480 × 800 design under
    // NoBorder in a 960 × 800 frame scales by 2, so h is 1600 and the y origin -400.
    _viewport = {(_frameSize.width - w) * 0.5f, (_frameSize.height - h) * 0.5f, w, h};
    updateVisible();
}

void View::updateVisible()
{
    if (_policy != ResolutionPolicy::NoBorder)
        _visibleSize = _designSize;
    else
        _visibleSize = {std::min(_designSize.width, _frameSize.width / _scaleX),
                        std::min(_designSize.height, _frameSize.height / _scaleY)};
    // In that 960 × 800 example the visible size is 480 × 400 and its origin (0, 200).
    _visibleOrigin = {(_designSize.width - _visibleSize.width) * 0.5f, (_designSize.height - _visibleSize.height) * 0.5f};
}

Vec2 View::convertWindowToDesign(const Vec2& windowPoint) const
{
    float x = (windowPoint.x - _viewport.origin.x) / _scaleX;
    float yDown = (windowPoint.y - _viewport.origin.y) / _scaleY;
    // yDown counts from the top of the design area, hence the flip.
    return {x, _designSize.height - yDown};
}

Vec2 View::convertDesignToWindow(const Vec2& designPoint) const
{
    return {_viewport.origin.x + designPoint.x * _scaleX,
            _viewport.origin.y + (_designSize.height - designPoint.y) * _scaleY};
}

} // namespace engine
