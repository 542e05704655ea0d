// renderInterferencePattern: the default wave, and the most waves a test can hold at a size that
// reaches across the screen and at one far beyond it, which must cost little more; beside them the
// plain transcription that the tests hold the renderer to.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_screen.h"
#include "bench/manual_timing.h"
#include "interference/pattern.h"
#include "tests/support/reference_pattern.h"
#include "tests/support/wave_sets.h"

namespace {

using Renderer = void (*)(Screen&, const WaveSet&);

void BM_Pattern(benchmark::State& state, Renderer render, const WaveSet& waves, std::uint64_t expectedHash) {
    BenchScreen bench;
    for (auto _ : state) {
        // The pattern is always drawn straight after the editor; its fill stops at any level-31
        // pixel a previous pattern left, so every render has to start from the editor's mode.
        bench.screen.selectMode(DisplayMode::Mode16Paged);
        state.SetIterationTime(secondsTaken([&] { render(bench.screen, waves); }));
    }
    checkPicture(state, bench.screen, expectedHash);
}

}  // namespace

// The hashes are those of the plain reference renderer that the tests hold the pattern to; arcs
// beyond the screen change nothing, so both sizes give the same picture.
BENCHMARK_CAPTURE(BM_Pattern, default_wave, renderInterferencePattern, defaultWave(), 0x38affd5bc1dc42d5ULL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pattern, waves25_size400, renderInterferencePattern, waveGrid(400), 0x0504b0f96a53eabaULL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pattern, waves25_size1e7, renderInterferencePattern, waveGrid(1e7F), 0x0504b0f96a53eabaULL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pattern, waves25_size400_reference, renderReferencePattern, waveGrid(400), 0x0504b0f96a53eabaULL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
