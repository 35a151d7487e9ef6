#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/media/Image.h"

#include <memory>
#include <string>

namespace engine {

// How a texture is sampled when drawn larger or smaller than its pixels.
enum class TextureFilter : std::uint8_t { Linear, Nearest };

// What a renderer keeps for a texture (its upload). Owned by the texture, created lazily by the
// renderer that first draws it; `owner` tells renderers apart.
class TextureBackendHandle {
public:
    virtual ~TextureBackendHandle() = default;
    const void* owner = nullptr;
};

// A picture in memory, ready to be drawn. Keeps its pixels so any renderer (a window, an off-screen
// screenshot) can upload it when it first needs it.
class Texture : public Ref {
public:
    // Auto-released; null for an empty image.
    static Texture* createWithImage(Image image, const std::string& path = "");
    // False for an empty image or one whose pixels do not match its size.
    bool init(Image image, const std::string& path);

    int getPixelsWide() const { return _image.width; }
    int getPixelsHigh() const { return _image.height; }
    Size getContentSize() const { return {float(_image.width), float(_image.height)}; }
    const Image& getImage() const { return _image; }
    // The file it was loaded from ("" when built in memory).
    const std::string& getPath() const { return _path; }

    TextureFilter getFilter() const { return _filter; }
    void setFilter(TextureFilter filter) { _filter = filter; }
    // Nearest-neighbour sampling: crisp pixels, no bleeding between tiles.
    void setAliasTexParameters() { _filter = TextureFilter::Nearest; }
    // Linear sampling (the default).
    void setAntiAliasTexParameters() { _filter = TextureFilter::Linear; }

    // Renderer side. A handle made by another renderer is not returned.
    TextureBackendHandle* getBackendHandle(const void* owner) const
    {
        return _backend && _backend->owner == owner ? _backend.get() : nullptr;
    }
    void setBackendHandle(std::unique_ptr<TextureBackendHandle> handle) { _backend = std::move(handle); }

    Texture() = default;   // for createAutoreleased; use create()

private:
    Image _image;
    std::string _path;
    TextureFilter _filter = TextureFilter::Linear;
    std::unique_ptr<TextureBackendHandle> _backend;
};

} // namespace engine
