// The screens that follow a finished pattern: the colour key drawn over it, and one pass of the
// mosaic dissolve that breaks it up.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_screen.h"
#include "bench/manual_timing.h"
#include "interference/colour_key.h"
#include "interference/height_grid.h"
#include "interference/mosaic_dissolve.h"
#include "interference/pattern.h"
#include "tests/support/wave_sets.h"

namespace {

// The size of the dissolve's first pass.
constexpr float firstBlockSize = 6.8F;

void BM_ColourKey(benchmark::State& state) {
    BenchScreen bench;
    renderInterferencePattern(bench.screen, waveGrid(400));
    // The key overwrites every pixel it touches, so drawing it again changes nothing.
    for (auto _ : state) drawColourKey(bench.screen);
    checkPicture(state, bench.screen, 0x10f70e4f12b9a3a9ULL);
}

void BM_MosaicPass(benchmark::State& state) {
    BenchScreen bench;
    renderInterferencePattern(bench.screen, waveGrid(400));
    const PixelPage pattern = bench.screen.drawingPage();
    for (auto _ : state) {
        bench.screen.drawingPage() = pattern;
        state.SetIterationTime(secondsTaken([&] { drawMosaicPass(bench.screen, firstBlockSize); }));
    }
    checkPicture(state, bench.screen, 0x4a0b127c4bf84ad6ULL);
}

}  // namespace

BENCHMARK(BM_ColourKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MosaicPass)->UseManualTime()->Unit(benchmark::kMillisecond);
