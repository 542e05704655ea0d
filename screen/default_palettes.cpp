/*
 * Builds the two default palettes from colour channels that run from 0 to 63. The 256-colour
 * palette starts as the 16-colour one, so entries 0 to 15 agree in both, and then appends greys
 * and hue rings through a running entry index. The order of those steps therefore decides which
 * number each colour gets.
 */
#include "screen/default_palettes.h"

#include <cstdint>

namespace {

constexpr Rgb6 rgb(int red, int green, int blue) {
    return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
}

// Bits 0, 1 and 2 of the index add 42 to blue, green and red, and bit 3 adds 21 to all three: 11 =
// 8 + 2 + 1 gives (21, 63, 63). Entry 6 breaks the pattern, with green at 21 to make brown instead
// of dark yellow.
constexpr std::array<Rgb6, 16> sixteenColours{rgb(0, 0, 0),    rgb(0, 0, 42),   rgb(0, 42, 0),   rgb(0, 42, 42),
                                              rgb(42, 0, 0),   rgb(42, 0, 42),  rgb(42, 21, 0),  rgb(42, 42, 42),
                                              rgb(21, 21, 21), rgb(21, 21, 63), rgb(21, 63, 21), rgb(21, 63, 63),
                                              rgb(63, 21, 21), rgb(63, 21, 63), rgb(63, 63, 21), rgb(63, 63, 63)};

// A ring of 24 hues from blue through magenta, red, yellow and green back towards blue, built from
// five levels: low, three steps between, high.
void addHueRing(Palette& palette, int& entry, const std::array<int, 5>& level) {
    // The levels must rise from first to last. Each ring colour then differs from the one before
    // by one level in one channel, and the pure hues fall on every fourth place: blue 0, magenta
    // 4, red 8, yellow 12, green 16, cyan 20.
    const int lo = level[0], hi = level[4];
    const int m1 = level[1], m2 = level[2], m3 = level[3];
    const std::array<Rgb6, 24> ring{rgb(lo, lo, hi), rgb(m1, lo, hi), rgb(m2, lo, hi), rgb(m3, lo, hi), rgb(hi, lo, hi),
                                    rgb(hi, lo, m3), rgb(hi, lo, m2), rgb(hi, lo, m1), rgb(hi, lo, lo), rgb(hi, m1, lo),
                                    rgb(hi, m2, lo), rgb(hi, m3, lo), rgb(hi, hi, lo), rgb(m3, hi, lo), rgb(m2, hi, lo),
                                    rgb(m1, hi, lo), rgb(lo, hi, lo), rgb(lo, hi, m1), rgb(lo, hi, m2), rgb(lo, hi, m3),
                                    rgb(lo, hi, hi), rgb(lo, m3, hi), rgb(lo, m2, hi), rgb(lo, m1, hi)};
    // The caller's entry moves on by 24, so the next ring follows without a gap.
    for (const Rgb6& colour : ring) palette[static_cast<std::size_t>(entry++)] = colour;
}

Palette makePalette16() {
    Palette palette{};
    for (std::size_t i = 0; i < sixteenColours.size(); ++i) palette[i] = sixteenColours[i];
    return palette;
}

// The 16 colours, 16 greys, then bright, medium and dark hue rings at three saturations each;
// the last 8 entries stay black.
Palette makePalette256() {
    Palette palette = makePalette16();
    const std::array<int, 16> greys{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    int entry = 16;
    for (int grey : greys) palette[static_cast<std::size_t>(entry++)] = rgb(grey, grey, grey);
    // Three rows each for peaks of 63, 28 and 16. Within a group the low level rises, which makes
    // the hues paler. Nine rings of 24 fill entries 32 to 247; the fourth starts at 32 + 3 * 24 =
    // 104 with (0, 0, 28).
    const std::array<std::array<int, 5>, 9> rings{{{0, 16, 31, 47, 63},
                                                   {31, 39, 47, 55, 63},
                                                   {45, 49, 54, 58, 63},
                                                   {0, 7, 14, 21, 28},
                                                   {14, 17, 21, 24, 28},
                                                   {20, 22, 24, 26, 28},
                                                   {0, 4, 8, 12, 16},
                                                   {8, 10, 12, 14, 16},
                                                   {11, 12, 13, 15, 16}}};
    for (const auto& levels : rings) addHueRing(palette, entry, levels);
    return palette;
}

}  // namespace

const Palette& defaultPalette16() {
    // Built on the first call and kept, so the returned reference stays valid while the program
    // runs.
    static const Palette palette = makePalette16();
    return palette;
}

const Palette& defaultPalette256() {
    static const Palette palette = makePalette256();
    return palette;
}
