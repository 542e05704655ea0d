// A picture in the form a canvas takes it: 320 x 200 pixels, row by row, four bytes each (red,
// green, blue, alpha), every colour looked up in the picture's palette.
#pragma once

#include <array>
#include <cstdint>

#include "screen/picture.h"

using RgbaPixels = std::array<std::uint8_t, screenWidth * screenHeight * 4>;

void writeRgba(const Picture& picture, RgbaPixels& rgba);
