// runEditor with the most waves a test can hold: the cost of one pass, as the editor redraws every
// wave on each of them while it waits for a key.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>

#include "bench/bench_screen.h"
#include "bench/manual_timing.h"
#include "editor/editor.h"
#include "tests/support/wave_sets.h"

namespace {

// 99 passes that find no key and the one that reads Esc.
constexpr double passesPerRun = 100;
constexpr const char* editorScript = "<idle>*99 <esc>";

void BM_EditorPass(benchmark::State& state) {
    const WaveSet waves = waveGrid(400);
    std::optional<BenchScreen> bench;
    double seconds = 0;
    for (auto _ : state) {
        // The script is used up by each run, so every run gets a fresh backend.
        bench.emplace(editorScript);
        WaveSet edited = waves;
        EditorState editor;
        const double runSeconds = secondsTaken([&] { runEditor(bench->screen, edited, editor); });
        state.SetIterationTime(runSeconds);
        seconds += runSeconds;
    }
    state.counters["ms_per_pass"] =
        benchmark::Counter(seconds * 1000 / passesPerRun, benchmark::Counter::kAvgIterations);
    if (bench) checkPicture(state, bench->screen, 0xdf3285b4c64c33ebULL);
}

}  // namespace

BENCHMARK(BM_EditorPass)->UseManualTime()->Unit(benchmark::kMillisecond);
