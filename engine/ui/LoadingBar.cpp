/*
 * Draws part of a picture in proportion to _percent. draw turns the stored percentage into a
 * target rectangle in node units and a source rectangle in texture pixels, both cut by the same
 * share so that the picture is not squeezed.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/media/TextureCache.h"
#include "engine/media/TexturedQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create(const std::string& file, float percent)
{
    return createAutoreleased<LoadingBar>(file, percent);
}

bool LoadingBar::init(const std::string& file, float percent)
{
    if (!Widget::init()) return false;
    if (!file.empty()) loadTexture(file);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& file)
{
    _texture = TextureCache::getInstance().addImage(file);
    if (_texture && !_sizeSet) Node::setContentSize(_texture->getContentSize());
}

void LoadingBar::setPercent(float percent)
{
    // std::clamp would let not-a-number through, because its comparisons are all false.
    _percent = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setContentSize(const Size& size)
{
    _sizeSet = true;
    Node::setContentSize(size);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_texture || _percent <= 0.0f) return;
    const Size& size = getContentSize();
    const float share = _percent / 100.0f;
    const float texW = float(_texture->getPixelsWide()), texH = float(_texture->getPixelsHigh());
    Rect target(0, 0, size.width * share, size.height);
    Rect source(0, 0, texW * share, texH);
    if (_direction == Direction::RIGHT) {
        // At 25 per cent a 200 wide bar with a 400 pixel picture draws pixels 300 to 400 at x =
        // 150 to 200.
        target.origin.x = size.width - target.size.width;
        source.origin.x = texW - source.size.width;
    }
    drawTexturedQuad(renderer, nodeToWorld, _texture.get(), target, source, drawColor());
}

} // namespace ui
} // namespace engine
