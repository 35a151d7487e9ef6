/*
 * Shows one texture stretched over the content size. loadTexture hands its result to setTexture,
 * where the size follows the picture while _sizeSet is false; setContentSize and
 * ignoreContentAdaptWithSize change that flag.
 */
#include "engine/ui/ImageView.h"

#include "engine/media/TextureCache.h"
#include "engine/media/TexturedQuad.h"

namespace engine {
namespace ui {

ImageView* ImageView::create(const std::string& file)
{
    return createAutoreleased<ImageView>(file);
}

bool ImageView::init(const std::string& file)
{
    if (!Widget::init()) return false;
    if (!file.empty()) loadTexture(file);
    return true;
}

void ImageView::loadTexture(const std::string& file)
{
    if (Texture* texture = TextureCache::getInstance().addImage(file)) setTexture(texture);
}

void ImageView::setTexture(Texture* texture)
{
    // A null texture removes the picture but keeps the last size.
    _texture = texture;
    if (_texture && !_sizeSet) Node::setContentSize(_texture->getContentSize());
}

void ImageView::setContentSize(const Size& size)
{
    _sizeSet = true;
    Node::setContentSize(size);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    // With false the present size stays fixed for later pictures; with true and no picture yet,
    // the next one sets it.
    _sizeSet = !ignore;
    if (ignore && _texture) Node::setContentSize(_texture->getContentSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const Size& size = getContentSize();
    drawTexturedQuad(renderer, nodeToWorld, _texture.get(), Rect(0, 0, size.width, size.height), Rect(), drawColor(),
                     _blend, _flipX, _flipY);
}

} // namespace ui
} // namespace engine
