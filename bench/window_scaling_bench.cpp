// One frame of the window's picture scaled into its pixels: at a whole factor (960 x 600), and at
// 960 x 720, where the rows are 3.6 pixels tall and sharp scaling blends those across a boundary.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/window/picture_scaler.h"

namespace {

void BM_WindowScaling(benchmark::State& state, PixelSize size, Scaling scaling) {
    PixelPage pixels{};
    Palette palette{};
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 31 % 251);
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = {std::uint8_t(i % 64), 20, std::uint8_t(i / 4)};
    std::vector<std::uint32_t> window(static_cast<std::size_t>(size.width * size.height));
    const ScaledTarget target{window.data(), size.width * 4, size, {0, 0, size.width, size.height}};
    for (auto _ : state) {
        writeScaled({DisplayMode::Mode256, pixels, palette}, scaling, target);
        benchmark::DoNotOptimize(window.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_WindowScaling, whole_factor_960x600, PixelSize{960, 600}, Scaling::sharp)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowScaling, sharp_960x720, PixelSize{960, 720}, Scaling::sharp)->Unit(benchmark::kMicrosecond);
// The picture in a fullscreen window of 1920 x 1080 beside the guide: 4.5 pixels across each, 5.4 down.
BENCHMARK_CAPTURE(BM_WindowScaling, sharp_1440x1080, PixelSize{1440, 1080}, Scaling::sharp)
    ->Unit(benchmark::kMicrosecond);
