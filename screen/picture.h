// What a backend shows: the visible page of the 320 x 200 screen with its palette.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;

enum class DisplayMode { Mode16Paged, Mode256 };

struct Rgb6 {  // each level 0..63
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

using Palette = std::array<Rgb6, 256>;
using PixelPage = std::array<std::uint8_t, screenWidth * screenHeight>;  // row by row, top first

struct Picture {
    DisplayMode mode;
    const PixelPage& pixels;
    const Palette& palette;

    [[nodiscard]] int paletteSize() const { return mode == DisplayMode::Mode256 ? 256 : 16; }
    [[nodiscard]] std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * screenWidth + x)]; }
};

// A 6-bit level widened to 8 bits so that 63 becomes 255.
[[nodiscard]] constexpr std::uint8_t widenLevel(std::uint8_t level) {
    return static_cast<std::uint8_t>((level << 2) | (level >> 4));
}
