// Writes a picture as an 8-bit indexed-colour PNG: one pixel per screen pixel, each value the
// pixel's colour index, and a PLTE of the mode's 16 or 256 entries with each 6-bit level v written
// as (v << 2) | (v >> 4). Nothing else goes into the file, so equal pictures give equal bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/picture.h"

// Writes the whole file or leaves path as it was (see atomic_file.h); throws FileWriteError, naming
// the path and the reason, when the file cannot be written.
void writePicturePng(const Picture& picture, const std::string& path);

// An indexed-colour image of any size: one byte a pixel, each an index into the palette, whose
// 6-bit levels are written as writePicturePng writes them.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, top first
    std::vector<Rgb6> palette;         // at most 256 entries
};

void writeIndexedPng(const IndexedImage& image, const std::string& path);

// 32-bit pixels, 0xAARRGGBB in native byte order, such as a picture scaled for a window.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // row by row, top first
};

// As an 8-bit RGB PNG, alpha left out; written as writePicturePng writes.
void writeRgbPng(const RgbImage& image, const std::string& path);
