/*
 * Shows a clipped rectangle of a texture as a scene node. The factories hand their arguments to
 * the matching init, and every form that takes a file, texture or frame ends in
 * initWithTexture(texture, rect). The setters that swap the texture or frame finish in
 * setTextureRect, which keeps _rect and the content size equal. draw() then maps _rect onto a box
 * of that size.
 */
#include "engine/media/Sprite.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TexturedQuad.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createAutoreleased<Sprite>(file); }

Sprite* Sprite::create(const std::string& file, const Rect& rect) { return createAutoreleased<Sprite>(file, rect); }

Sprite* Sprite::createWithTexture(Texture* texture) { return createAutoreleased<Sprite>(texture); }

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect)
{
    return createAutoreleased<Sprite>(texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createAutoreleased<Sprite>(frame); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    // An unknown name yields a null frame, which initWithSpriteFrame refuses.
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
    // The texture goes in before the rectangle, because setTextureRect clips against _texture and
    // would store the rectangle unclipped without one.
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
    // Null is ignored, so this cannot take a texture away; the file overload relies on it when
    // loading fails.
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
    // With a 64x64 texture, a 32x32 rectangle at (48, 0) is cut to 16x32, and the content size
    // becomes 16x32 too.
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

// Makes a new auto-released frame on each call, or null while there is no texture.
SpriteFrame* Sprite::getSpriteFrame() const { return SpriteFrame::createWithTexture(_texture.get(), _rect); }

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    // Compares texture and rectangle rather than frame identity, so a separate frame with equal
    // values matches too.
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_texture || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f) return;
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;

    drawTexturedQuad(renderer, nodeToWorld, _texture.get(), Rect{{0.0f, 0.0f}, _rect.size}, _rect,
                     displayedColor4B(getDisplayedColor(), opacity), _blend, _flippedX, _flippedY);
}

} // namespace engine
