/*
 * Makes small solid-colour pictures and writes them, or raw bytes, to disk for tests that load
 * files. A test asks for a folder first and appends file names straight to the returned path.
 */
#include "PictureFiles.h"

#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace picture_files {

std::string freshFolder(const std::string& name)
{
    // Per process: ctest runs the cases of one binary in parallel processes.
    const std::string folder = ::testing::TempDir() + name + "_" + std::to_string(::getpid()) + "/";
    // A process id can come round again, so leftovers of an earlier run are removed first.
    std::filesystem::remove_all(folder);
    engine::FileUtils::createDirectories(folder);
    return folder;
}

engine::Image solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    engine::Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, a});
    return image;
}

// A failed ASSERT leaves just this helper; the calling test records the failure but runs on.
void writePng(const std::string& path, const engine::Image& image) { ASSERT_TRUE(image.savePng(path)) << path; }

void writeJpeg(const std::string& path, const engine::Image& image)
{
    // The surface borrows the image's pixels instead of copying them, so it has to be freed before
    // the image goes. The cast is there because SDL takes a non-const pointer; saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace picture_files
