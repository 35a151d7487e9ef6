// Any bytes decode to a picture whose pixel buffer matches its size, or are refused.
#include "engine/core/Log.h"
#include "engine/media/Image.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // An empty sink keeps messages about malformed input from flooding the run.
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    engine::Image image;
    std::string error;
    if (engine::Image::decodeMemory(bytes, size, image, error)) {
        // Accepted means not empty and exactly four bytes per pixel, so 3 × 2 needs 24. The cast
        // comes first so that the product is not computed in int.
        if (image.empty() ||
            image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
            std::fprintf(stderr, "decoded picture and its pixel buffer disagree\n");
            std::abort();
        }
    } else if (!image.empty()) {
        // A refusal must leave no half-filled picture behind.
        std::fprintf(stderr, "a refused picture was left with a size\n");
        std::abort();
    }
    return 0;
}
