#pragma once

#include "engine/media/Image.h"

#include <string>

// Small pictures written at test time into a fresh folder.
namespace picture_files {

// A folder of its own (per process) under the test temp dir, emptied first; ends with '/'.
std::string freshFolder(const std::string& name);
// w × h filled with one colour.
engine::Image solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
void writePng(const std::string& path, const engine::Image& image);
void writeJpeg(const std::string& path, const engine::Image& image);
void writeBytes(const std::string& path, const std::string& bytes);

} // namespace picture_files
