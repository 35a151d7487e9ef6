#include "engine/media/Sprite.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

template <typename Init>
Sprite* build(Sprite* sprite, Init&& init)
{
    if (!init(sprite)) {
        sprite->release();   // the creator's reference: this deletes it
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

Sprite* Sprite::create()
{
    return build(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return build(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2{0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture* texture = TextureCache::getInstance().addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    Texture* texture = TextureCache::getInstance().addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture)
{
    if (!texture) return false;
    return initWithTexture(texture, Rect{{0.0f, 0.0f}, texture->getContentSize()});
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect)
{
    // Not the virtual init(): a subclass's init() may well be what called us.
    if (!texture || !Sprite::init()) return false;
    _texture = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    return frame && initWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::setTexture(Texture* texture)
{
    if (!texture) return;
    _texture = texture;
    setTextureRect(Rect{{0.0f, 0.0f}, texture->getContentSize()});
}

void Sprite::setTexture(const std::string& file)
{
    setTexture(TextureCache::getInstance().addImage(file));
}

void Sprite::setTextureRect(const Rect& rect)
{
    _rect = _texture ? clipToTexture(*_texture, rect) : rect;
    setContentSize(_rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !frame->getTexture()) return;
    _texture = frame->getTexture();
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

SpriteFrame* Sprite::getSpriteFrame() const { return SpriteFrame::createWithTexture(_texture.get(), _rect); }

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_texture || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f) return;
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;

    const float texW = float(_texture->getPixelsWide());
    const float texH = float(_texture->getPixelsHigh());
    float u0 = _rect.origin.x / texW;
    float u1 = (_rect.origin.x + _rect.size.width) / texW;
    // Texture rows run top-down, node space bottom-up: the bottom edge samples the rect's last row.
    float vBottom = (_rect.origin.y + _rect.size.height) / texH;
    float vTop = _rect.origin.y / texH;
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(vBottom, vTop);

    const Color3B& tint = getDisplayedColor();
    const Color4B color{tint.r, tint.g, tint.b, opacity};
    const float w = _rect.size.width;
    const float h = _rect.size.height;
    const Vertex bl{nodeToWorld.apply(Vec2{0.0f, 0.0f}), Vec2{u0, vBottom}, color};
    const Vertex br{nodeToWorld.apply(Vec2{w, 0.0f}), Vec2{u1, vBottom}, color};
    const Vertex tl{nodeToWorld.apply(Vec2{0.0f, h}), Vec2{u0, vTop}, color};
    const Vertex tr{nodeToWorld.apply(Vec2{w, h}), Vec2{u1, vTop}, color};
    const Vertex quad[6] = {bl, br, tl, tl, br, tr};
    renderer.drawTriangles(_texture.get(), quad, 6, _blend);
}

} // namespace engine
