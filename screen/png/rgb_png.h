// Writes 32-bit pixels (0xAARRGGBB in native byte order, alpha ignored) as an 8-bit RGB PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // row by row, top first
};

// Throws std::runtime_error naming the path when the file cannot be written.
void writeRgbPng(const RgbImage& image, const std::string& path);
