// drawSurfaceFrame: one frame of the 3D view of a busy pattern, seen straight on and from a turned,
// tilted, spun and zoomed viewpoint.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_screen.h"
#include "interference/height_grid.h"
#include "interference/pattern.h"
#include "tests/support/wave_sets.h"
#include "view3d/surface_view.h"

namespace {

void BM_SurfaceFrame(benchmark::State& state, const ViewAngles& angles, std::uint64_t expectedHash) {
    BenchScreen bench;
    renderInterferencePattern(bench.screen, waveGrid(400));
    const HeightGrid grid = sampleHeightGrid(bench.screen);
    // A frame covers the whole screen before it draws, so frames can follow one another.
    for (auto _ : state) drawSurfaceFrame(bench.screen, grid, angles);
    checkPicture(state, bench.screen, expectedHash);
}

}  // namespace

BENCHMARK_CAPTURE(BM_SurfaceFrame, level, ViewAngles{}, 0xdcd50d4afd82e17cULL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SurfaceFrame, turned, ViewAngles{30, -45, 15, 5}, 0x6d485f59ba2195d3ULL)
    ->Unit(benchmark::kMillisecond);
