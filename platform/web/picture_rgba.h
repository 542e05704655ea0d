// A picture in the form a canvas takes it: 320 x 200 pixels, row by row, four bytes each (red,
// green, blue, alpha), and the palette in the form a PNG file takes it: 8-bit red, green, blue.
#pragma once

#include <array>
#include <cstdint>

#include "screen/picture.h"

using RgbaPixels = std::array<std::uint8_t, screenWidth * screenHeight * 4>;
using PaletteColours = std::array<std::uint8_t, 256 * 3>;

// The first paletteSize() entries, each level widened to 8 bits.
void writePaletteColours(const Picture& picture, PaletteColours& colours);

// Each pixel's colour among `colourCount` (16 or 256) palette colours: in 16 colours the four bit
// planes cannot show the higher bits of an index.
void writeRgba(const PixelPage& pixels, const PaletteColours& colours, int colourCount, RgbaPixels& rgba);
