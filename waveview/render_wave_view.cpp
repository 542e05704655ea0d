// Row by row: each wave adds its part of the row to sums kept for that row alone, so that nothing
// per wave or per point outlives the row (25 waves' fields at 1920 x 1080 would be over 100 MB).
// Each wave visits only the part of the row inside its size and its fan; the steady view keeps
// every point's intensity until the largest is known.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/single.h"
#include "waveview/view_rows.h"
#include "waveview/view_waves.h"

namespace {

// Picture coordinates of output pixels: x = X scale + offset.
struct Axis {
    double scale, offset;
    Axis(int pictureSize, int outputSize) : scale(double(pictureSize) / outputSize), offset(scale / 2 - 0.5) {}
    [[nodiscard]] double at(int i) const { return i * scale + offset; }
    // The first output pixel at or past x, and the last at or before it; clamped into 0..count-1 by
    // the caller. One pixel more either side, as the passes work in singles.
    [[nodiscard]] int firstFrom(double x) const {
        return static_cast<int>(std::ceil(std::clamp((x - offset) / scale, -2.0, 1e7))) - 1;
    }
    [[nodiscard]] int lastUpTo(double x) const {
        return static_cast<int>(std::floor(std::clamp((x - offset) / scale, -2.0, 1e7))) + 1;
    }
};

WaveRow rowOf(const ViewWave& wave, double y, const Axis& across, int width, double phaseShift) {
    const double dy = y - wave.y;
    const RowReach reach = reachOnRow(wave, dy);
    WaveRow row{toSingle(across.offset - wave.x),
                toSingle(across.scale),
                toSingle(dy),
                toSingle(wave.directionX),
                toSingle(wave.directionY),
                toSingle(wave.size),
                toSingle(wave.wavenumber),
                toSingle(phaseShift),
                wave.round,
                0,
                -1};
    if (reach.low > reach.high) return row;
    row.first = std::max(across.firstFrom(wave.x + reach.low), 0);
    row.last = std::min(across.lastUpTo(wave.x + reach.high), width - 1);
    return row;
}

// How far each wave's crests have travelled, as a phase within one turn.
double phaseShiftAt(const ViewWave& wave, double seconds) {
    return std::fmod(waveSpeed * seconds * wave.wavenumber, 2 * std::numbers::pi);
}

void renderMoving(const std::vector<ViewWave>& waves, double seconds, const Axis& across, const Axis& down,
                  WaveViewFrame& frame, const ViewRowPasses& passes) {
    std::vector<double> shifts;
    for (const ViewWave& wave : waves) shifts.push_back(phaseShiftAt(wave, seconds));
    std::vector<float> sums(static_cast<std::size_t>(frame.width + rowPadding));
    for (int y = 0; y < frame.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0F);
        for (std::size_t i = 0; i < waves.size(); ++i) {
            const WaveRow row = rowOf(waves[i], down.at(y), across, frame.width, shifts[i]);
            if (row.first <= row.last) passes.moving(row, sums.data());
        }
        passes.movingLevels(sums.data(), frame.levels.data() + std::size_t(y) * std::size_t(frame.width),
                            std::size_t(frame.width));
    }
}

void renderSteady(const std::vector<ViewWave>& waves, const Axis& across, const Axis& down, WaveViewFrame& frame,
                  const ViewRowPasses& passes) {
    const auto width = static_cast<std::size_t>(frame.width);
    frame.intensities.assign(width * std::size_t(frame.height) + rowPadding, 0.0F);
    std::vector<float> real(width + rowPadding), imaginary(width + rowPadding);
    for (int y = 0; y < frame.height; ++y) {
        float* intensities = frame.intensities.data() + std::size_t(y) * width;
        for (std::size_t group = 0; group < waves.size();) {
            std::size_t end = group;
            int first = frame.width, last = -1;
            for (; end < waves.size() && waves[end].wavelength == waves[group].wavelength; ++end) {
                const WaveRow row = rowOf(waves[end], down.at(y), across, frame.width, 0);
                if (row.first > row.last) continue;
                passes.steady(row, real.data(), imaginary.data());
                first = std::min(first, row.first);
                last = std::max(last, row.last);
            }
            for (auto x = std::size_t(std::max(first, 0)); int(x) <= last; ++x) {
                intensities[x] += real[x] * real[x] + imaginary[x] * imaginary[x];
                real[x] = imaginary[x] = 0;
            }
            group = end;
        }
    }
    const float loudest = passes.largest(frame.intensities.data(), frame.levels.size());
    // A frame that no wave reaches is quiet all over.
    const float scale = loudest > 0 ? toSingle(63 / std::sqrt(double(loudest))) : 0.0F;
    passes.steadyLevels(frame.intensities.data(), scale, frame.levels.data(), frame.levels.size());
}

}  // namespace

void renderWaveView(const std::vector<GuideWave>& waves, WaveViewStyle style, double seconds, int width, int height,
                    WaveViewFrame& frame, const ViewRowPasses& passes) {
    frame.width = std::max(width, 0);
    frame.height = std::max(height, 0);
    frame.levels.resize(std::size_t(frame.width) * std::size_t(frame.height));
    if (frame.levels.empty()) return;
    const std::vector<ViewWave> view = viewWaves(waves, style.roundSources);
    const Axis across(screenWidth, width), down(screenHeight, height);
    if (style.look == WaveLook::steady)
        renderSteady(view, across, down, frame, passes);
    else
        renderMoving(view, style.look == WaveLook::moving ? seconds : 0, across, down, frame, passes);
}

void renderWaveView(const std::vector<GuideWave>& waves, WaveViewStyle style, double seconds, int width, int height,
                    WaveViewFrame& frame) {
    renderWaveView(waves, style, seconds, width, height, frame, widestViewRowPasses());
}
