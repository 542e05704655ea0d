/*
 * Fills the wave arrays from slot 1 up, leaving slot 0 untouched, then sets the count and current
 * wave to go with them.
 */
#include "tests/support/wave_sets.h"

WaveSet makeWaves(std::initializer_list<WaveSpec> specs) {
    WaveSet waves;
    std::size_t slot = 0;
    for (const WaveSpec& w : specs) {
        ++slot;
        waves.x[slot] = w.x;
        waves.y[slot] = w.y;
        waves.angle[slot] = w.angle;
        waves.size[slot] = w.size;
        waves.wavelength[slot] = w.wavelength;
    }
    // An empty list gives count 0 and current wave 0.
    waves.waveCount = static_cast<float>(slot);
    waves.currentWave = waves.waveCount;
    return waves;
}

WaveSet defaultWave() {
    return makeWaves({{160, 100, 90, 50, 5}});
}

WaveSet waveGrid(float size) {
    constexpr int side = 5;
    WaveSet waves;
    for (int n = 0; n < side * side; ++n) {
        const auto slot = static_cast<std::size_t>(n + 1);
        // n = 7 is column 2, row 1: centre (160, 60).
        waves.x[slot] = static_cast<float>(32 + 64 * (n % side));
        waves.y[slot] = static_cast<float>(20 + 40 * (n / side));
        // Angles wrap at 360: n = 10 gives 370, so 10.
        waves.angle[slot] = static_cast<float>(n * 37 % 360);
        waves.size[slot] = size;
        waves.wavelength[slot] = 5;
    }
    waves.waveCount = maxWaves;
    waves.currentWave = 1;
    return waves;
}
