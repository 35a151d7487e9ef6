#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"

#include <string>

namespace engine {

// A rectangle of a texture that a sprite shows: the unit of frame animations. The rectangle is in
// texture pixels with its origin at the picture's top-left corner, as picture tools give it.
class SpriteFrame : public Ref {
public:
    // The whole picture of `file` (through the texture cache); null when it cannot be loaded.
    static SpriteFrame* create(const std::string& file);
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    // Null for a null texture. The rectangle is clipped to the texture.
    static SpriteFrame* createWithTexture(Texture* texture);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    // False for a null texture.
    bool init(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    // Content size of a sprite showing this frame.
    Size getOriginalSize() const { return _rect.size; }

    SpriteFrame* clone() const { return createWithTexture(_texture.get(), _rect); }

    SpriteFrame() = default;   // for createAutoreleased; use create()

private:
    RefPtr<Texture> _texture;
    Rect _rect;
};

// Clips `rect` to the texture's pixels; an empty or inverted rectangle becomes the whole texture.
Rect clipToTexture(const Texture& texture, const Rect& rect);

} // namespace engine
