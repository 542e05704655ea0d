/*
 * Turns a picture of palette indices into opaque RGBA bytes, widening the palette once into a
 * table so that each pixel costs one lookup and a four-byte copy.
 */
#include "screen/web/picture_rgba.h"

#include <algorithm>
#include <cstddef>

void writeRgba(const Picture& picture, RgbaPixels& rgba) {
    std::array<std::array<std::uint8_t, 4>, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb6 level = picture.palette[i];
        colours[i] = {widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue), 255};
    }
    // Sixteen colours have four bit planes: higher bits of an index cannot show.
    const std::uint8_t indexMask = picture.mode == DisplayMode::Mode256 ? 0xFF : 0x0F;
    // Moves on four bytes per pixel, so the buffer is filled in the pixels' own order.
    auto out = rgba.begin();
    for (const std::uint8_t index : picture.pixels) {
        const auto& colour = colours[index & indexMask];
        out = std::copy(colour.begin(), colour.end(), out);
    }
}
