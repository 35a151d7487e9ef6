/*
 * Makes frames that pair a texture with a rectangle inside it. The file factories load through the
 * texture cache and pass even a null result on, since the texture factories and init() refuse
 * null.
 */
#include "engine/media/SpriteFrame.h"

#include "engine/media/TextureCache.h"

#include <algorithm>

namespace engine {

Rect clipToTexture(const Texture& texture, const Rect& rect)
{
    const float w = float(texture.getPixelsWide());
    const float h = float(texture.getPixelsHigh());
    const float x0 = std::clamp(rect.origin.x, 0.0f, w);
    const float y0 = std::clamp(rect.origin.y, 0.0f, h);
    // The far edge is taken from the unclamped origin, so a part cut off on the left also shortens
    // the width: x -8 and width 24 give edges 0 and 16.
    const float x1 = std::clamp(rect.origin.x + rect.size.width, 0.0f, w);
    const float y1 = std::clamp(rect.origin.y + rect.size.height, 0.0f, h);
    // A rectangle wholly outside collapses here too: on a 64 pixel wide texture, x 80 clamps both
    // edges to 64, and the whole texture is used.
    if (!(x1 > x0) || !(y1 > y0)) return Rect{{0.0f, 0.0f}, {w, h}};
    return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

SpriteFrame* SpriteFrame::create(const std::string& file)
{
    return createWithTexture(TextureCache::getInstance().addImage(file));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect)
{
    return createWithTexture(TextureCache::getInstance().addImage(file), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture)
{
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect{{0.0f, 0.0f}, texture->getContentSize()});
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect)
{
    return createAutoreleased<SpriteFrame>(texture, rect);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect)
{
    if (!texture) return false;
    _texture = texture;
    _rect = clipToTexture(*texture, rect);
    return true;
}

} // namespace engine
