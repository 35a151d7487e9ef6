#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
namespace ui {

// A picture as a widget. Its content size is the picture's unless a size is set, which stretches
// the picture over it. Touch is off by default.
class ImageView : public Widget {
public:
    static ImageView* create(const std::string& file = "");
    bool init(const std::string& file);
    using Widget::init;
    // A missing file logs a warning and leaves the previous picture.
    void loadTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture.get(); }
    void setContentSize(const Size& size) override;
    // Back to the picture's own size.
    void ignoreContentAdaptWithSize(bool ignore);
    void setFlippedX(bool flipped) { _flipX = flipped; }
    void setFlippedY(bool flipped) { _flipY = flipped; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }
    void setBlendMode(BlendMode blend) { _blend = blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ImageView() = default;   // for createAutoreleased; use create()
    ~ImageView() override = default;

private:
    RefPtr<Texture> _texture;
    bool _sizeSet = false;
    bool _flipX = false, _flipY = false;
    BlendMode _blend = BlendMode::Alpha;
};

} // namespace ui
} // namespace engine
