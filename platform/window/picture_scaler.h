// The picture enlarged into a buffer of 32-bit pixels, 0xAARRGGBB in native byte order (alpha
// 255), with black around it: the window's pixels, or the 4:3 copy of a screenshot.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/window/window_layout.h"
#include "platform/window/window_options.h"
#include "screen/picture.h"

struct ScaledTarget {
    std::uint32_t* pixels = nullptr;
    int pitchBytes = 0;
    PixelSize size;
    PixelRect picture;  // lies within size
};

[[nodiscard]] constexpr std::uint32_t opaqueColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

inline constexpr int wholeShare = 256;

// share of 256 of a, the rest of b, each channel rounded to nearest.
[[nodiscard]] constexpr std::uint32_t blendColours(std::uint32_t a, std::uint32_t b, int share) {
    const auto wa = static_cast<std::uint32_t>(share), wb = static_cast<std::uint32_t>(wholeShare - share);
    const std::uint32_t redBlue = ((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb + 0x800080u) >> 8 & 0xFF00FFu;
    const std::uint32_t green = ((a & 0xFF00u) * wa + (b & 0xFF00u) * wb + 0x8000u) >> 8 & 0xFF00u;
    return 0xFF000000u | redBlue | green;
}

// For each output pixel along one axis, the picture pixel it shows and that pixel's share of it in
// 256ths; the rest of it is the next picture pixel's.
struct AxisSamples {
    std::vector<int> first;
    std::vector<int> share;
};

// Sharp: each output pixel takes the picture pixels it covers, by area, so that every picture pixel
// covers the same width and only an output pixel across a boundary is blended. Shrinking, and
// nearest, take the picture pixel that the output pixel's top or left edge lies in.
[[nodiscard]] AxisSamples sampleAxis(int pictureLength, int outputLength, Scaling scaling);

// The indices whose colour, as the window shows it, differs between two pictures of one mode.
[[nodiscard]] std::bitset<256> recolouredIndices(const Picture& now, const Picture& before);

void writeScaled(const Picture& picture, Scaling scaling, const ScaledTarget& target);
// Only the target's pixels that show the boxes of picture pixels, where the rest of the target
// already shows the same picture; returns the target's rectangle that each box was written to.
std::vector<PixelRect> writeScaledBoxes(const Picture& picture, Scaling scaling, const ScaledTarget& target,
                                        const std::vector<PixelRect>& boxes);
