// Wave sets built directly, for tests and benchmarks.
#pragma once

#include <initializer_list>

#include "editor/wave_set.h"

struct WaveSpec {
    float x, y, angle, size, wavelength;
};

// The waves in slots 1, 2, ...; the last one is current.
[[nodiscard]] WaveSet makeWaves(std::initializer_list<WaveSpec> specs);

// The single wave every test starts with.
[[nodiscard]] WaveSet defaultWave();

// The most waves a test can hold, centred on a 5 x 5 grid that covers the screen and pointing
// every which way, so that their fans overlap everywhere.
[[nodiscard]] WaveSet waveGrid(float size);
