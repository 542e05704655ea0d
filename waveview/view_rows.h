// The inner passes of the wave view: one wave's contributions along a part of one output row.
// They come in one build for each width of vector unit (waveview/CMakeLists.txt), and the view
// takes the widest the processor runs; each is held to the same double-precision reference.
#pragma once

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

struct ViewRowPasses {
    // Adds 16 w sin(phase) to sums[first..last].
    void (*moving)(const WaveRow& row, float* sums);
    // Adds w cos(phase) to real and w sin(phase) to imaginary, at first..last.
    void (*steady)(const WaveRow& row, float* real, float* imaginary);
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
