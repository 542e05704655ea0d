/*
 * Sweeps each wave's fan arc by arc, mixing a sine ripple into the colour already on the screen. A
 * point reads back what earlier points wrote, so the order of waves, radii and angles is part of
 * the result, as is each rounding to single.
 */
#include "tests/support/reference_pattern.h"

#include <cmath>

#include "common/single.h"

void renderReferencePattern(Screen& screen, const WaveSet& waves) {
    screen.selectMode(DisplayMode::Mode256);
    // 1.6F lies just above 1.6, so 8 / 1.6F floors to 4, not 5.
    for (int i = 0; i <= 63; ++i) screen.setPaletteEntry(i, 65536.0 * i + 256.0 * std::floor(i / double(1.6F)));
    const float pi = toSingle(std::atan(1.0) * 4);
    const float degreesPerRadian = toSingle(180 / double(pi));
    screen.floodFill(1, 1, 31, -1);
    bool hasPrevious = false;
    float previousX = 0, previousY = 0;
    const float waveCount = waves.waveCount;
    for (float w = 1; w <= waveCount; w = toSingle(double(w) + 1)) {
        const auto slot = static_cast<std::size_t>(w);
        const float x = waves.x[slot], y = waves.y[slot], angle = waves.angle[slot], size = waves.size[slot];
        for (float r = 1; r <= size;) {
            const float first = toSingle(double(angle) - 64), last = toSingle(double(angle) + 64);
            for (float a = first; a <= last;) {
                const float px = toSingle(double(x) - double(r) * std::cos(double(a) / double(degreesPerRadian)));
                const float py = toSingle(double(y) - double(r) * std::sin(double(a) / double(degreesPerRadian)));
                // Neighbouring samples often share a pixel, which would otherwise be blended
                // several times in a row. The previous point carries over between arcs and waves.
                const bool skip =
                    hasPrevious && std::floor(px) == std::floor(previousX) && std::floor(py) == std::floor(previousY);
                if (!skip) {
                    float t = toSingle((double(a) - double(angle)) + 63);
                    // Folds t to a peak at the fan's middle: -1 at angle - 64, 63 at angle, 53 at
                    // angle + 10.
                    if (t > 63) t = toSingle((-double(a) + double(angle)) + 63);
                    const float v =
                        toSingle((double(t) / 63 * std::sin(double(r) / double(waves.wavelength[slot]))) * 16 + 31.5);
                    const int c = screen.getPixel(px, py);
                    const float d1 = toSingle(double(v) - 31.5);
                    const float d2 = toSingle(double(c) - 32);
                    // Over colour 31 with no ripple the level is 31 - 32 + 31.5 = 30.5, stored as
                    // 30.
                    float level = toSingle((double(d2) + double(d1)) + 31.5);
                    if (level < 0) level = 0;
                    if (level > 63) level = 63;
                    screen.setPixel(px, py, roundHalfEven(level));
                }
                hasPrevious = true;
                previousX = px;
                previousY = py;
                const float next = toSingle(double(a) + double(0.3F));
                // Near 1e9 singles are 64 apart, so adding 0.3 changes nothing and the loop would
                // not end.
                if (next == a) break;
                a = next;
            }
            const float next = toSingle(double(r) + 1);
            if (next == r) break;
            r = next;
        }
    }
}
