#include <algorithm>
#include <cmath>

#include "interference/pattern.h"
#include "waveview/wave_view.h"

namespace {

WaveViewPalette patternLevels() {
    WaveViewPalette palette{};
    for (int level = 0; level < 64; ++level) palette[static_cast<std::size_t>(level)] = patternLevelColour(level);
    return palette;
}

// Black through indigo, magenta and orange to pale yellow, each stop lighter than the one before,
// so that the scale reads as loudness by lightness alone, whatever colours a viewer tells apart.
WaveViewPalette loudness() {
    struct Stop {
        double red, green, blue;  // 0..63
    };
    const Stop stops[] = {{0, 0, 0}, {10, 3, 24}, {37, 10, 28}, {59, 32, 10}, {63, 62, 50}};
    constexpr int gaps = 4;
    WaveViewPalette palette{};
    for (int level = 0; level < 64; ++level) {
        const double at = level * gaps / 63.0;
        const int stop = std::min(static_cast<int>(at), gaps - 1);
        const double t = at - stop;
        const Stop &a = stops[stop], &b = stops[stop + 1];
        const auto mix = [t](double from, double to) {
            return static_cast<std::uint8_t>(roundHalfEven(from + (to - from) * t));
        };
        palette[static_cast<std::size_t>(level)] = {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
    }
    return palette;
}

}  // namespace

const WaveViewPalette& waveViewPalette(WaveLook look) {
    static const WaveViewPalette waves = patternLevels(), steady = loudness();
    return look == WaveLook::steady ? steady : waves;
}
