/*
 * Palette levels are widened to 8 bits once per palette, so that writing the pixels is only a
 * masked table lookup.
 */
#include "platform/web/picture_rgba.h"

#include <cstddef>

void writePaletteColours(const Picture& picture, PaletteColours& colours) {
    // Entries from paletteSize() on keep what the array held before.
    for (std::size_t i = 0; i < static_cast<std::size_t>(picture.paletteSize()); ++i) {
        const Rgb6 level = picture.palette[i];
        colours[3 * i] = widenLevel(level.red);
        colours[3 * i + 1] = widenLevel(level.green);
        colours[3 * i + 2] = widenLevel(level.blue);
    }
}

void writeRgba(const PixelPage& pixels, const PaletteColours& colours, int colourCount, RgbaPixels& rgba) {
    // The mask needs a power of two: with 16 colours it is 15, so index 35 becomes 3 and reads
    // bytes 9 to 11.
    const auto indexMask = static_cast<std::uint8_t>(colourCount - 1);
    std::size_t out = 0;
    for (const std::uint8_t index : pixels) {
        const std::size_t colour = 3 * std::size_t{static_cast<std::uint8_t>(index & indexMask)};
        rgba[out] = colours[colour];
        rgba[out + 1] = colours[colour + 1];
        rgba[out + 2] = colours[colour + 2];
        rgba[out + 3] = 255;
        out += 4;
    }
}
