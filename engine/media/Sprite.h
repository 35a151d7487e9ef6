#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// A node that shows a rectangle of a texture, as large as the rectangle in pixels (its content
// size), tinted by its displayed colour and opacity, with any transform of its node. The anchor is
// the centre by default.
class Sprite : public Node {
public:
    // An empty sprite (no texture, draws nothing until given one).
    static Sprite* create();
    // Null when the picture cannot be loaded (the texture cache has warned).
    static Sprite* create(const std::string& file);
    // `rect` in picture pixels, origin at the picture's top-left.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // The factories' set-up steps, for createAutoreleased<Sprite>(args...); each answers whether
    // the sprite could be made (initWith... below, by their older names).
    bool init(const std::string& file) { return initWithFile(file); }
    bool init(const std::string& file, const Rect& rect) { return initWithFile(file, rect); }
    bool init(Texture* texture) { return initWithTexture(texture); }
    bool init(Texture* texture, const Rect& rect) { return initWithTexture(texture, rect); }
    bool init(SpriteFrame* frame) { return initWithSpriteFrame(frame); }
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture* getTexture() const { return _texture.get(); }
    // Shows the whole new texture and takes its size.
    void setTexture(Texture* texture);
    // Loads through the texture cache; a missing picture leaves the sprite as it was.
    void setTexture(const std::string& file);
    const Rect& getTextureRect() const { return _rect; }
    // Shows another rectangle of the texture; the content size follows it.
    void setTextureRect(const Rect& rect);

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A frame of what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Mirrors the picture inside the sprite's box (the node's transform is untouched).
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    BlendMode getBlendMode() const { return _blend; }
    void setBlendMode(BlendMode blend) { _blend = blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Public for createAutoreleased<T>(); code makes sprites with create() and never deletes them.
    Sprite() = default;

private:
    RefPtr<Texture> _texture;
    Rect _rect;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blend = BlendMode::Alpha;
};

} // namespace engine
