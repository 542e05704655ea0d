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

// How far the crests of a wavelength have travelled, as a phase within one turn.
double phaseShiftAt(double wavenumber, double seconds) {
    return std::fmod(waveSpeed * seconds * wavenumber, 2 * std::numbers::pi);
}

// Past the first wave of a wavelength, the first of another.
std::size_t groupEnd(const std::vector<ViewWave>& waves, std::size_t group) {
    std::size_t end = group;
    while (end < waves.size() && waves[end].wavelength == waves[group].wavelength) ++end;
    return end;
}

struct RowSpan {
    int first, last;  // empty when first > last
};

// Adds the waves [begin, end) along row y to real and imaginary; the part of the row they reach.
RowSpan addSteadyRow(const std::vector<ViewWave>& waves, std::size_t begin, std::size_t end, double y,
                     const Axis& across, int width, float* real, float* imaginary, const ViewRowPasses& passes) {
    RowSpan span{width, -1};
    for (std::size_t i = begin; i < end; ++i) {
        const WaveRow row = rowOf(waves[i], y, across, width, 0);
        if (row.first > row.last) continue;
        passes.steady(row, real, imaginary);
        span.first = std::min(span.first, row.first);
        span.last = std::max(span.last, row.last);
    }
    return span;
}

void renderMoving(const std::vector<ViewWave>& waves, double seconds, const Axis& across, const Axis& down,
                  WaveViewFrame& frame, const ViewRowPasses& passes) {
    std::vector<double> shifts;
    for (const ViewWave& wave : waves) shifts.push_back(phaseShiftAt(wave.wavenumber, seconds));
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

// The fields of 1920 x 1080 of one wavelength, or of 960 x 720 of three: the view keeps no more,
// and works out the frames of more wavelengths afresh.
constexpr std::size_t mostFieldValues = 2 * std::size_t{1920} * 1080;

std::size_t wavelengthCount(const std::vector<ViewWave>& waves) {
    std::size_t count = 0;
    for (std::size_t group = 0; group < waves.size(); group = groupEnd(waves, group)) ++count;
    return count;
}

void keepFields(const std::vector<ViewWave>& waves, const Axis& across, const Axis& down, WaveViewFrame& frame,
                const ViewRowPasses& passes) {
    WaveFields& fields = frame.fields;
    const auto width = static_cast<std::size_t>(frame.width);
    fields.values.assign(2 * width * std::size_t(frame.height) * wavelengthCount(waves) + rowPadding, 0.0F);
    std::vector<float> real(width + rowPadding), imaginary(width + rowPadding);
    float* values = fields.values.data();
    for (std::size_t group = 0; group < waves.size(); group = groupEnd(waves, group)) {
        fields.wavenumbers.push_back(waves[group].wavenumber);
        for (int y = 0; y < frame.height; ++y, values += 2 * width) {
            const RowSpan span = addSteadyRow(waves, group, groupEnd(waves, group), down.at(y), across, frame.width,
                                              real.data(), imaginary.data(), passes);
            if (span.first > span.last) continue;
            const auto first = std::size_t(span.first), count = std::size_t(span.last - span.first + 1);
            std::copy_n(real.data() + first, count, values + first);
            std::copy_n(imaginary.data() + first, count, values + width + first);
            std::fill_n(real.data() + first, count, 0.0F);
            std::fill_n(imaginary.data() + first, count, 0.0F);
        }
    }
}

// 16 sin(phase - shift) = 16 cos(shift) sin(phase) - 16 sin(shift) cos(phase) for every wavelength.
void turnFields(const WaveFields& fields, double seconds, WaveViewFrame& frame, const ViewRowPasses& passes) {
    std::vector<float> minusSines, cosines;
    for (const double wavenumber : fields.wavenumbers) {
        const double shift = phaseShiftAt(wavenumber, seconds);
        minusSines.push_back(toSingle(-16 * std::sin(shift)));
        cosines.push_back(toSingle(16 * std::cos(shift)));
    }
    const auto width = static_cast<std::size_t>(frame.width);
    const std::size_t wavelengthValues = 2 * width * std::size_t(frame.height);
    std::vector<float> sums(width + rowPadding);
    for (std::size_t y = 0; y < std::size_t(frame.height); ++y) {
        std::fill(sums.begin(), sums.end(), 0.0F);
        for (std::size_t group = 0; group < cosines.size(); ++group) {
            const float* real = fields.values.data() + group * wavelengthValues + 2 * width * y;
            passes.addTurned(real, real + width, minusSines[group], cosines[group], sums.data(), width);
        }
        passes.movingLevels(sums.data(), frame.levels.data() + y * width, width);
    }
}

// The moving view through its fields, kept from the frame before or made from the waves of the
// frame before, when they stay; waves that changed since (a drag) are worked out afresh, as making
// their fields costs more than a frame. The instant 0 is worked out afresh too, so that it is the
// still view to the bit, and so are waves whose fields would take too much memory.
void renderMovingFrame(const std::vector<GuideWave>& given, WaveViewStyle style, const std::vector<ViewWave>& waves,
                       double seconds, const Axis& across, const Axis& down, WaveViewFrame& frame,
                       const ViewRowPasses& passes) {
    const std::size_t wavelengths = wavelengthCount(waves);
    const std::size_t points = std::size_t(frame.width) * std::size_t(frame.height);
    WaveFields& fields = frame.fields;
    if (wavelengths == 0 || 2 * points * wavelengths > mostFieldValues) {
        fields = {};
        renderMoving(waves, seconds, across, down, frame, passes);
        return;
    }
    const bool stayed = fields.waves == given && fields.roundSources == style.roundSources &&
                        fields.width == frame.width && fields.height == frame.height;
    if (!stayed) {
        fields.waves = given;
        fields.roundSources = style.roundSources;
        fields.width = frame.width;
        fields.height = frame.height;
        fields.wavenumbers.clear();
    }
    if (!stayed || seconds == 0) {
        renderMoving(waves, seconds, across, down, frame, passes);
        return;
    }
    if (fields.wavenumbers.empty()) keepFields(waves, across, down, frame, passes);
    turnFields(fields, seconds, frame, passes);
}

// The row with its reach cut to first..last.
WaveRow within(WaveRow row, int first, int last) {
    row.first = std::max(row.first, first);
    row.last = std::min(row.last, last);
    return row;
}

float addLone(const WaveRow& row, float* intensities, const ViewRowPasses& passes) {
    return row.first <= row.last ? passes.lone(row, intensities) : 0;
}

// One or two waves of a wavelength add to the row's intensities directly, two together only where
// both reach; the largest intensity they reach.
float addFewSteady(const std::vector<ViewWave>& waves, std::size_t begin, std::size_t end, double y, const Axis& across,
                   int width, float* intensities, const ViewRowPasses& passes) {
    const WaveRow one = rowOf(waves[begin], y, across, width, 0);
    if (end - begin == 1) return addLone(one, intensities, passes);
    const WaveRow other = rowOf(waves[begin + 1], y, across, width, 0);
    const int bothFirst = std::max(one.first, other.first), bothLast = std::min(one.last, other.last);
    float loudest = 0;
    if (bothFirst <= bothLast) {
        loudest = passes.pair(within(one, bothFirst, bothLast), within(other, bothFirst, bothLast), intensities);
    }
    for (const WaveRow& row : {one, other}) {
        if (bothFirst > bothLast) {
            loudest = std::max(loudest, addLone(row, intensities, passes));
            continue;
        }
        loudest = std::max(loudest, addLone(within(row, row.first, bothFirst - 1), intensities, passes));
        loudest = std::max(loudest, addLone(within(row, bothLast + 1, row.last), intensities, passes));
    }
    return loudest;
}

// More waves of a wavelength sum their fields along the row first.
float addManySteady(const std::vector<ViewWave>& waves, std::size_t begin, std::size_t end, double y,
                    const Axis& across, int width, float* real, float* imaginary, float* intensities,
                    const ViewRowPasses& passes) {
    const RowSpan span = addSteadyRow(waves, begin, end, y, across, width, real, imaginary, passes);
    if (span.first > span.last) return 0;
    // Past the row the passes may have added parts of waves that reach beyond the frame's edge;
    // the intensities' last vector runs on into the next row, which they must not reach.
    std::fill_n(real + width, rowPadding, 0.0F);
    std::fill_n(imaginary + width, rowPadding, 0.0F);
    return passes.addIntensities(real, imaginary, intensities, std::size_t(span.first),
                                 std::size_t(span.last - span.first + 1));
}

void renderSteady(const std::vector<ViewWave>& waves, const Axis& across, const Axis& down, WaveViewFrame& frame,
                  const ViewRowPasses& passes) {
    const auto width = static_cast<std::size_t>(frame.width);
    // Each row is cleared as it is reached, while it is in the cache, with the start of the next
    // that the passes' last vectors run on into (adding nothing there).
    frame.intensities.resize(width * std::size_t(frame.height) + rowPadding);
    std::vector<float> real(width + rowPadding), imaginary(width + rowPadding);
    float loudest = 0;
    for (int y = 0; y < frame.height; ++y) {
        float* intensities = frame.intensities.data() + std::size_t(y) * width;
        std::fill_n(intensities, width + rowPadding, 0.0F);
        for (std::size_t group = 0; group < waves.size(); group = groupEnd(waves, group)) {
            const std::size_t end = groupEnd(waves, group);
            loudest = std::max(
                loudest, end - group <= 2
                             ? addFewSteady(waves, group, end, down.at(y), across, frame.width, intensities, passes)
                             : addManySteady(waves, group, end, down.at(y), across, frame.width, real.data(),
                                             imaginary.data(), intensities, passes));
        }
    }
    // A frame that no wave reaches is quiet all over.
    frame.loudest = loudest;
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
    else if (style.look == WaveLook::moving)
        renderMovingFrame(waves, style, view, seconds, across, down, frame, passes);
    else
        renderMoving(view, 0, across, down, frame, passes);
}

void renderWaveView(const std::vector<GuideWave>& waves, WaveViewStyle style, double seconds, int width, int height,
                    WaveViewFrame& frame) {
    renderWaveView(waves, style, seconds, width, height, frame, widestViewRowPasses());
}
