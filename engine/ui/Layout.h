#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {
namespace ui {

// A rectangular container (a panel): optional solid or picture background, optional clipping of
// its children to its box. Anchor bottom left; touch off by default (on, it swallows touches on
// its area).
class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;

    void setBackGroundColor(const Color3B& color);
    void setBackGroundColorOpacity(std::uint8_t opacity) { _backgroundOpacity = opacity; }
    void removeBackGroundColor() { _backgroundColor.reset(); }
    void setBackGroundImage(const std::string& file);
    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const override { return _clipping; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Layout() = default;   // for createAutoreleased; use create()
    ~Layout() override = default;

protected:
    // The world rectangle children are clipped to (the content box's bounding box).
    Rect clipRectInWorld(const AffineTransform& nodeToWorld) const;

private:
    std::optional<Color3B> _backgroundColor;
    std::uint8_t _backgroundOpacity = 255;
    RefPtr<Texture> _backgroundImage;
    bool _clipping = false;
};

} // namespace ui
} // namespace engine
