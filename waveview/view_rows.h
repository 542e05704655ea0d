// The inner passes of the wave view: one wave's contributions along a part of one output row.
// They come in one build for each width of vector unit (waveview/CMakeLists.txt), and the view
// takes the widest the processor runs; each is held to the same double-precision reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/guide_waves.h"
#include "waveview/wave_view.h"

// One wave on one row, in singles: the offset from its centre at output pixel X is
// (dx0 + X dxStep, dy), the phase there r wavenumber - phaseShift.
struct WaveRow {
    float dx0, dxStep, dy;
    float directionX, directionY;
    float size, wavenumber, phaseShift;
    bool round;
    int first, last;  // the output pixels it may reach, within the row
};

// The passes work in whole vectors from first on, so the rows and frames they read or add to hold
// this many more values past the last pixel.
inline constexpr int rowPadding = 16;

struct ViewRowPasses {
    // Adds 16 w sin(phase) to sums[first..last].
    void (*moving)(const WaveRow& row, float* sums);
    // Adds w cos(phase) to real and w sin(phase) to imaginary, at first..last.
    void (*steady)(const WaveRow& row, float* real, float* imaginary);
    // The steady view's intensity of a wave alone at its wavelength, w^2, and of two waves of one
    // wavelength, |w e^(i phase) + w' e^(i phase')|^2, added to intensities at first..last (the
    // same in both rows); the largest intensity there, at least 0.
    float (*lone)(const WaveRow& row, float* intensities);
    float (*pair)(const WaveRow& one, const WaveRow& other, float* intensities);
    // Adds real[i] minusSine + imaginary[i] cosine to sums[i], for i < count: a field turned by an angle,
    // its imaginary part.
    void (*addTurned)(const float* real, const float* imaginary, float minusSine, float cosine, float* sums,
                      std::size_t count);
    // levels[i] = 31 + sums[i], clamped to 0..63 and rounded, for i < count.
    void (*movingLevels)(const float* sums, std::uint8_t* levels, std::size_t count);
    // Adds real[i]^2 + imaginary[i]^2 to intensities[i] and sets real[i] and imaginary[i] to 0, for i
    // from first on, count of them (and on to a whole vector, into the padding); the largest
    // intensity there, at least 0.
    float (*addIntensities)(float* real, float* imaginary, float* intensities, std::size_t first, std::size_t count);
    // levels[i] = sqrt(intensities[i]) scale, rounded, at most 63.
    void (*steadyLevels)(const float* intensities, float scale, std::uint8_t* levels, std::size_t count);
};

// Sixteen lanes (AVX-512), eight (AVX2), and the portable build, the only one outside x86-64
// builds by GCC.
extern const ViewRowPasses avx512ViewRows, avx2ViewRows, portableViewRows;

// Those this processor runs, widest first; and the widest, asked once.
[[nodiscard]] std::vector<const ViewRowPasses*> viewRowPassesThisProcessorRuns();
[[nodiscard]] const ViewRowPasses& widestViewRowPasses();

// renderWaveView through the given passes.
void renderWaveView(const std::vector<GuideWave>& waves, WaveViewStyle style, double seconds, int width, int height,
                    WaveViewFrame& frame, const ViewRowPasses& passes);
