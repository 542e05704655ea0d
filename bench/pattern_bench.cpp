// renderInterferencePattern: the default wave, and the most waves a test can hold at a size that
// reaches across the screen, timed in rounds beside the plain transcription that the tests hold
// the renderer to, and drawn in one band on one thread, as the browser build draws it; and at a
// size far beyond the screen, which must cost little more, in rounds beside the size that reaches
// across it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_screen.h"
#include "bench/manual_timing.h"
#include "bench/side_by_side.h"
#include "interference/pattern.h"
#include "tests/support/reference_pattern.h"
#include "tests/support/wave_sets.h"

namespace {

using Renderer = void (*)(Screen&, const WaveSet&);

// The hashes are those of the plain reference renderer that the tests hold the pattern to; arcs
// beyond the screen change nothing, so both sizes give the same picture.
constexpr std::uint64_t defaultWaveHash = 0x38affd5bc1dc42d5ULL;
constexpr std::uint64_t waveGridHash = 0x0504b0f96a53eabaULL;

// One render, from the editor's mode as in the program: the pattern's fill stops at any level-31
// pixel a previous pattern left. Returns its seconds; a wrong picture ends the benchmark.
double timedRender(benchmark::State& state, BenchScreen& bench, Renderer render, const WaveSet& waves,
                   std::uint64_t expectedHash) {
    bench.screen.selectMode(DisplayMode::Mode16Paged);
    const double seconds = secondsTaken([&] { render(bench.screen, waves); });
    checkPicture(state, bench.screen, expectedHash);
    return seconds;
}

void BM_Pattern(benchmark::State& state, const WaveSet& waves, std::uint64_t expectedHash) {
    BenchScreen bench;
    for (auto _ : state)
        state.SetIterationTime(timedRender(state, bench, renderInterferencePattern, waves, expectedHash));
}

void BM_PatternInOneBand(benchmark::State& state, const WaveSet& waves, std::uint64_t expectedHash) {
    BenchScreen bench;
    const Renderer oneBand = [](Screen& screen, const WaveSet& w) {
        renderInterferencePattern(screen, w, widestArcPass(), 1);
    };
    for (auto _ : state) state.SetIterationTime(timedRender(state, bench, oneBand, waves, expectedHash));
}

void BM_PatternBeside(benchmark::State& state, const WaveSet& fastWaves, Renderer plainRenderer,
                      const WaveSet& plainWaves, int fastRuns) {
    BenchScreen fast, plain;
    timeBesidePlain(
        state, fastRuns, [&] { return timedRender(state, fast, renderInterferencePattern, fastWaves, waveGridHash); },
        [&] { return timedRender(state, plain, plainRenderer, plainWaves, waveGridHash); });
}

}  // namespace

BENCHMARK_CAPTURE(BM_Pattern, default_wave, defaultWave(), defaultWaveHash)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PatternInOneBand, waves25_size400, waveGrid(400), waveGridHash)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PatternBeside, waves25_size400_reference, waveGrid(400), renderReferencePattern, waveGrid(400), 9)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PatternBeside, waves25_size1e7_size400, waveGrid(1e7F), renderInterferencePattern, waveGrid(400),
                  1)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
