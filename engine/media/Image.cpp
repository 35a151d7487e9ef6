#include "engine/media/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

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

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// SDL_image's PNG reader ignores a short read and lets libpng go on with a stale buffer, so a
// chunk whose length runs past the end of the bytes (a cut or damaged file) can keep the decoder
// busy for minutes. Every chunk up to IEND must lie inside the bytes before libpng sees them.
bool checkPng(const std::uint8_t* bytes, std::size_t size, int& width, int& height, std::string& error)
{
    if (size < 33 || std::memcmp(bytes + 12, "IHDR", 4) != 0 || bigEndian32(bytes + 8) != 13) {
        error = "PNG without its header";
        return false;
    }
    const std::uint32_t w = bigEndian32(bytes + 16), h = bigEndian32(bytes + 20);
    width = w > std::uint32_t(INT32_MAX) ? INT32_MAX : int(w);
    height = h > std::uint32_t(INT32_MAX) ? INT32_MAX : int(h);
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::uint64_t length = bigEndian32(bytes + at);
        const std::uint64_t next = at + 12 + length; // length, type, data, CRC
        if (next > size) break;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at = std::size_t(next);
    }
    error = "PNG cut short or damaged: a chunk runs past the end";
    return false;
}

// The size in a JPEG's frame header, found by walking the segments before the scan as the decoder
// does (stray bytes between them included). 0 x 0 when no frame header comes before the scan or the
// end of the bytes.
void jpegFrameSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height)
{
    width = height = 0;
    std::size_t at = 2; // after the start marker FF D8
    while (at + 4 <= size) {
        if (bytes[at] != 0xff) { // stray bytes between segments: the decoder skips them to the next marker
            ++at;
            continue;
        }
        const std::uint8_t m = bytes[at + 1];
        if (m == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (m == 0xd9 || m == 0xda) return;          // end of picture, start of scan
        if (m == 0x01 || (m >= 0xd0 && m <= 0xd7)) { // markers without a length
            at += 2;
            continue;
        }
        const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2) { // the decoder reads the length and skips nothing
            at += 4;
            continue;
        }
        if (m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc) {
            if (length < 7 || at + 9 > size) return; // precision, height, width
            height = bytes[at + 5] << 8 | bytes[at + 6];
            width = bytes[at + 7] << 8 | bytes[at + 8];
            return;
        }
        at += 2 + length;
    }
}

} // namespace

bool Image::decodeFile(const std::string& fullPath, Image& out, std::string& error)
{
    out = Image{};
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) {
        error = "cannot open " + fullPath;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > kMaxFileBytes) break;
    }
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        error = "cannot read " + fullPath;
        return false;
    }
    if (bytes.size() > kMaxFileBytes) {
        error = fullPath + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    return decodeMemory(bytes.data(), bytes.size(), out, error);
}

// Only PNG and JPEG, told apart by their first bytes, reach a decoder: SDL_image would try a dozen
// other formats on any bytes, and some of those decoders leak or misbehave on damaged input.
bool Image::decodeMemory(const void* data, std::size_t size, Image& out, std::string& error)
{
    out = Image{};
    if (!data || size == 0 || size > kMaxFileBytes) {
        error = size == 0 || !data ? "no data" : "more than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const bool png = size >= 8 && std::memcmp(bytes, pngSignature, 8) == 0;
    const bool jpeg = size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
    int width = 0, height = 0;
    if (png) {
        if (!checkPng(bytes, size, width, height, error)) return false;
    } else if (jpeg) {
        jpegFrameSize(bytes, size, width, height);
        // One the walk cannot size is never handed on: the decoder might find a size in it after all.
        if (width <= 0 || height <= 0) {
            error = "JPEG without a frame header before its scan";
            return false;
        }
    } else {
        error = "not a PNG or JPEG picture";
        return false;
    }
    // A damaged or hostile header must not make the decoder ask for gigabytes.
    if (width > kMaxSide || height > kMaxSide) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height) + " is larger than " +
                std::to_string(kMaxSide) + " pixels a side";
        return false;
    }

    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    initDecoders();
    SDL_Surface* loaded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    if (loaded->w > kMaxSide || loaded->h > kMaxSide) {
        SDL_FreeSurface(loaded);
        error = "picture is larger than " + std::to_string(kMaxSide) + " pixels a side";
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

void Image::releaseThreadResources()
{
    SDL_TLSCleanup();
}

bool Image::savePng(const std::string& path) const
{
    if (empty()) return false;
    initDecoders();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
