// The wave view, a frame at a time on one core, for the layouts that cost the most and the least:
// the most waves a test holds, on a 5 x 5 grid across the screen pointing every which way, each
// of size 400 (so every fan reaches the whole screen) with a wavelength of its own; and the
// two-sources experiment, two fans of one wavelength 80 pixels apart at the bottom, aimed up, of
// size 230. After the timing each frame is checked once against the portable build of the
// passes, which the tests hold to the plain reference: within a level, as the widths' estimates of
// inverses differ.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "tests/support/wave_sets.h"
#include "waveview/view_rows.h"
#include "waveview/wave_view.h"

namespace {

std::vector<GuideWave> gridOfWaves() {
    const WaveSet grid = waveGrid(400);
    std::vector<GuideWave> waves;
    for (std::size_t slot = 1; slot <= maxWaves; ++slot)
        waves.push_back({grid.x[slot], grid.y[slot], grid.angle[slot], grid.size[slot], 0.5F * float(slot + 3)});
    return waves;
}

const std::vector<GuideWave> twoSources{{120, 195, 90, 230, 4}, {200, 195, 90, 230, 4}};

// dragged: the first wave a pixel further right at every frame, as in a drag, so that the view
// keeps nothing from the frame before.
void BM_WaveView(benchmark::State& state, const std::vector<GuideWave>& given, WaveViewStyle style, int width,
                 int height, bool dragged = false) {
    WaveViewFrame frame;
    std::vector<GuideWave> waves = given;
    double seconds = 1.0 / 60;
    for (auto _ : state) {
        renderWaveView(waves, style, seconds, width, height, frame);
        benchmark::DoNotOptimize(frame.levels.data());
        seconds += 1.0 / 60;
        if (dragged) waves.front().x = given.front().x + float(std::fmod(seconds * 60, 40.0));
    }
    waves = given;
    WaveViewFrame fast, portable;
    renderWaveView(waves, style, 1, width, height, fast);
    renderWaveView(waves, style, 1, width, height, portable, portableViewRows);
    for (std::size_t i = 0; i < fast.levels.size(); ++i) {
        if (std::abs(int(fast.levels[i]) - int(portable.levels[i])) > 1) {
            state.SkipWithError("the widest passes and the portable ones differ by more than a level");
            break;
        }
    }
    // What the view keeps: its levels, the steady view's intensities, the moving view's fields, and
    // three rows of sums.
    const double bytes = double(frame.levels.capacity()) + 4.0 * double(frame.intensities.capacity()) +
                         4.0 * double(frame.fields.values.capacity()) + 3 * 4.0 * double(width);
    state.counters["view_mb"] = bytes / (1024 * 1024);
}

}  // namespace

BENCHMARK_CAPTURE(BM_WaveView, moving_waves25_grid_size400_25_wavelengths_960x720, gridOfWaves(),
                  WaveViewStyle{WaveLook::moving, false}, 960, 720)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WaveView, steady_waves25_grid_size400_25_wavelengths_960x720, gridOfWaves(),
                  WaveViewStyle{WaveLook::steady, false}, 960, 720)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WaveView, moving_round_waves25_grid_size400_25_wavelengths_960x720, gridOfWaves(),
                  WaveViewStyle{WaveLook::moving, true}, 960, 720)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WaveView, moving_two_sources_1920x1080, twoSources, WaveViewStyle{WaveLook::moving, false}, 1920,
                  1080)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WaveView, moving_two_sources_dragged_1920x1080, twoSources, WaveViewStyle{WaveLook::moving, false},
                  1920, 1080, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WaveView, steady_two_sources_1920x1080, twoSources, WaveViewStyle{WaveLook::steady, false}, 1920,
                  1080)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WaveView, moving_round_two_sources_1920x1080, twoSources, WaveViewStyle{WaveLook::moving, true},
                  1920, 1080)
    ->Unit(benchmark::kMillisecond);
