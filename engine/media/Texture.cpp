#include "engine/media/Texture.h"

namespace engine {

Texture* Texture::createWithImage(Image image, const std::string& path)
{
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) return nullptr;
    auto* texture = new Texture();
    texture->_image = std::move(image);
    texture->_path = path;
    texture->autorelease();
    return texture;
}

} // namespace engine
