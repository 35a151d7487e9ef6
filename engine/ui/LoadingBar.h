#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
namespace ui {

// A bar that shows the given per cent of its picture, cut (not squeezed) from the side it grows
// from. The content size is the whole picture's.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create(const std::string& file = "", float percent = 0.0f);
    bool init(const std::string& file, float percent);
    using Widget::init;
    void loadTexture(const std::string& file);
    Texture* getTexture() const { return _texture.get(); }
    // Clamped to 0 … 100; not-a-number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    LoadingBar() = default;   // for createAutoreleased; use create()
    ~LoadingBar() override = default;

private:
    RefPtr<Texture> _texture;
    float _percent = 100.0f;
    Direction _direction = Direction::LEFT;
    bool _sizeSet = false;
};

} // namespace ui
} // namespace engine
