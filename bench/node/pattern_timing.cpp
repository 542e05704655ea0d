// The pattern of the most waves a test can hold, at size 400, timed in the browser build under
// Node beside the plain renderer in the same run, as bench/run_benchmarks.sh reports it. Google
// Benchmark has no browser build, so this takes the median of many renders itself.
//
// Prints one line of JSON: {"pattern_ms": ..., "reference_ms": ..., "same_pixels": true}. Exits 1
// when the two renderers disagree on a pixel.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/manual_timing.h"
#include "interference/pattern.h"
#include "screen/platform.h"
#include "screen/screen.h"
#include "tests/support/reference_pattern.h"
#include "tests/support/silent_platform.h"
#include "tests/support/wave_sets.h"

namespace {

using Renderer = void (*)(Screen&, const WaveSet&);

// Each render starts from the editor's mode, as in the program. The first renders run while the
// engine still compiles the code for speed, so they are left out.
double medianMilliseconds(Screen& screen, Renderer render, const WaveSet& waves, int warmUps, int renders) {
    std::vector<double> times;
    for (int n = 0; n < warmUps; ++n) {
        screen.selectMode(DisplayMode::Mode16Paged);
        render(screen, waves);
    }
    for (int n = 0; n < renders; ++n) {
        screen.selectMode(DisplayMode::Mode16Paged);
        times.push_back(1000 * secondsTaken([&] { render(screen, waves); }));
    }
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    const WaveSet waves = waveGrid(400);
    SilentPlatform fastPlatform, plainPlatform;
    Screen fast(fastPlatform), plain(plainPlatform);
    const double patternMs = medianMilliseconds(fast, renderInterferencePattern, waves, 30, 101);
    const double referenceMs = medianMilliseconds(plain, renderReferencePattern, waves, 1, 5);
    const bool samePixels = fast.drawingPage() == plain.drawingPage();
    std::printf("{\"pattern_ms\": %.4f, \"reference_ms\": %.4f, \"same_pixels\": %s}\n", patternMs, referenceMs,
                samePixels ? "true" : "false");
    return samePixels ? 0 : 1;
}
