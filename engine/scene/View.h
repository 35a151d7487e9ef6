#pragma once

#include "engine/core/Math.h"

namespace engine {

// How the design area is fitted into the window.
enum class ResolutionPolicy {
    ShowAll,  // whole design area visible, uniform scale, letterbox borders
    NoBorder, // window filled, uniform scale, design area cropped
    ExactFit, // window filled, stretched
};

// The window (frame) and the design area. Window points have their origin at the top-left of
// the window with y down, as the platform reports them; design points have y up with the origin
// at the bottom-left of the design area.
class View {
public:
    View();

    void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return _frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    // Window pixels per design point.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design area lands in the window (window pixels, top-left origin, y down);
    // under show-all the rest of the window is border.
    Rect getViewportRect() const { return _viewport; }

    // The part of the design area that is on screen, in design points (worked out when the sizes
    // or the policy change: every enemy bullet asks each frame).
    const Size& getVisibleSize() const { return _visibleSize; }
    const Vec2& getVisibleOrigin() const { return _visibleOrigin; }

    Vec2 convertWindowToDesign(const Vec2& windowPoint) const;
    Vec2 convertDesignToWindow(const Vec2& designPoint) const;

private:
    void update();
    void updateVisible();

    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::ShowAll;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    Rect _viewport;
    Size _visibleSize;
    Vec2 _visibleOrigin;
};

} // namespace engine
