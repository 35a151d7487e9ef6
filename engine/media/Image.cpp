#include "engine/media/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

void initDecoders()
{
    static std::once_flag once;
    std::call_once(once, [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        // SDL keeps per-thread state (its error text) until told to let go; the main thread's
        // goes at exit, the decoder thread's in releaseThreadResources().
        std::atexit(SDL_TLSCleanup);
    });
}

// Takes ownership of `rw`.
bool decodeStream(SDL_RWops* rw, Image& out, std::string& error)
{
    out = Image{};
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    initDecoders();
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    if (rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        error = "picture has no pixels";
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(std::size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = std::size_t(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.pixels[y * rowBytes], src + std::size_t(y) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

bool Image::decodeFile(const std::string& fullPath, Image& out, std::string& error)
{
    return decodeStream(SDL_RWFromFile(fullPath.c_str(), "rb"), out, error);
}

bool Image::decodeMemory(const void* data, std::size_t size, Image& out, std::string& error)
{
    if (!data || size == 0 || size > std::size_t(INT32_MAX)) {
        out = Image{};
        error = "no data";
        return false;
    }
    return decodeStream(SDL_RWFromConstMem(data, int(size)), out, error);
}

void Image::releaseThreadResources() { SDL_TLSCleanup(); }

bool Image::savePng(const std::string& path) const
{
    if (empty()) return false;
    initDecoders();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
