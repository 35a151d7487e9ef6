/*
 * Draws an optional colour and then an optional picture over the content box, and can confine its
 * drawing to that box. With clipping on, visit wraps the incoming renderer in a ClippingRenderer
 * that lives only for that call and hands it to Widget::visit.
 */
#include "engine/ui/Layout.h"

#include "engine/media/TextureCache.h"
#include "engine/media/TexturedQuad.h"
#include "engine/ui/ClippingRenderer.h"

namespace engine {
namespace ui {

Layout* Layout::create()
{
    return createAutoreleased<Layout>();
}

bool Layout::init()
{
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

void Layout::setBackGroundColor(const Color3B& color)
{
    _backgroundColor = color;
}

void Layout::setBackGroundImage(const std::string& file)
{
    // An empty name removes the picture.
    _backgroundImage = file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
}

Rect Layout::clipRectInWorld(const AffineTransform& nodeToWorld) const
{
    const Size& size = getContentSize();
    return nodeToWorld.apply(Rect(0, 0, size.width, size.height));
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!_clipping || !isVisible()) {
        Widget::visit(renderer, parentToWorld);
        return;
    }
    // The clip needs this node's own world transform, while Widget::visit still takes the
    // parent's.
    ClippingRenderer clipped(renderer, clipRectInWorld(getNodeToParentTransform().concat(parentToWorld)));
    Widget::visit(clipped, parentToWorld);
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const Size& size = getContentSize();
    Rect box(0, 0, size.width, size.height);
    if (_backgroundColor) {
        Color4B c = drawColor();
        // Each product is taken before dividing by 255, so 255 leaves the other factor as it is:
        // 128 with 200 gives 25600 / 255 = 100.
        Color4B fill{std::uint8_t(c.r * _backgroundColor->r / 255), std::uint8_t(c.g * _backgroundColor->g / 255),
                     std::uint8_t(c.b * _backgroundColor->b / 255), std::uint8_t(c.a * _backgroundOpacity / 255)};
        drawSolidQuad(renderer, nodeToWorld, box, fill);
    }
    if (_backgroundImage) drawTexturedQuad(renderer, nodeToWorld, _backgroundImage.get(), box, Rect(), drawColor());
}

} // namespace ui
} // namespace engine
