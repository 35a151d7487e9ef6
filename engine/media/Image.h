#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded picture: 8-bit RGBA rows, top row first, straight (not premultiplied) alpha.
struct Image {
    // Larger pictures are refused (no texture of the game comes near; a bigger header is damage).
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixelAt(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }

    // PNG and JPEG, told apart by their first bytes (the name's extension is not trusted); anything
    // else, a PNG cut short, and pictures over kMaxSide pixels a side are refused. Safe to call from any thread. On
    // failure `error` says why and the image is left empty.
    static bool decodeFile(const std::string& fullPath, Image& out, std::string& error);
    static bool decodeMemory(const void* data, std::size_t size, Image& out, std::string& error);

    // A thread that decoded pictures calls this before it ends, so the decoders keep nothing of it.
    static void releaseThreadResources();

    // Writes a PNG; false on failure.
    bool savePng(const std::string& path) const;
};

} // namespace engine
