/*
 * Wraps a decoded image as a texture, taking over its pixels.
 */
#include "engine/media/Texture.h"

namespace engine {

Texture* Texture::createWithImage(Image image, const std::string& path)
{
    return createAutoreleased<Texture>(std::move(image), path);
}

bool Texture::init(Image image, const std::string& path)
{
    // A 2x2 image must carry exactly 16 bytes.
    if (image.empty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) return false;
    _image = std::move(image);
    _path = path;
    return true;
}

} // namespace engine
