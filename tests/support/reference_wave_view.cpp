/*
 * Computes each output pixel on its own by summing what every wave contributes there. Levels are
 * first filled from the summed sines, clamped around 31; for the steady look they are then
 * replaced by amplitudes scaled to the loudest point, which needs the whole picture to be done
 * first.
 */
#include "tests/support/reference_wave_view.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>

#include "common/angles.h"
#include "common/single.h"

namespace {

constexpr double pi = std::numbers::pi;

struct Reach {
    double distance, weight;
    bool nearEdge;
};

// A round source weighs 1 everywhere within its size. A fan falls off evenly from 1 on its axis to
// 0 at 63 degrees either side, so 21 degrees off gives 42 / 63 = 2/3. The source point itself
// weighs 0.
Reach reachOf(const GuideWave& wave, bool round, double x, double y) {
    const double dx = x - wave.x, dy = y - wave.y;
    const double r = std::hypot(dx, dy);
    const double size = wave.size;
    const bool inside = r > 0 && r <= size;
    bool nearEdge = std::abs(r - size) <= 1;
    double weight = inside ? 1 : 0;
    if (!round) {
        // The wave points along (-cos a, -sin a): at a + 180 degrees, as the screen measures angles.
        const double degreesPerRadian = singleDegreesPerRadian();
        const double direction = double(wave.angle) / degreesPerRadian + pi;
        // The remainder wraps the difference into -180 to 180 degrees, so 350 counts as -10.
        double off = std::remainder(std::atan2(dy, dx) - direction, 2 * pi) * degreesPerRadian;
        off = std::abs(off);
        weight = inside && off <= 63 ? (63 - off) / 63 : 0;
        const double sideDistance = r * std::sin(std::abs(off - 63) / degreesPerRadian);
        nearEdge = nearEdge || (r <= size + 1 && sideDistance <= 1);
    }
    return {r, weight, nearEdge && size > 0};
}

}  // namespace

// Maps pixel centres to pixel centres: with 640 samples over 320, i = 0 gives -0.25 and i = 1
// gives 0.25.
double viewSample(int i, int count, int pictureSize) {
    return (i + 0.5) * pictureSize / count - 0.5;
}

ReferenceView referenceWaveView(const std::vector<GuideWave>& waves, WaveViewStyle style, double seconds, int width,
                                int height) {
    ReferenceView view{width, height, {}, {}};
    const bool round = style.roundSources;
    const double t = style.look == WaveLook::moving ? seconds : 0;
    std::vector<double> amplitudes;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const double x = viewSample(column, width, 320), y = viewSample(row, height, 200);
            bool nearEdge = false;
            double sum = 0;
            std::map<float, std::complex<double>> groups;
            for (const GuideWave& wave : waves) {
                const Reach reach = reachOf(wave, round, x, y);
                nearEdge = nearEdge || reach.nearEdge;
                const double phase = reach.distance / wave.wavelength;
                sum += 16 * reach.weight * std::sin(phase - waveSpeed * t / wave.wavelength);
                // Waves of exactly equal wavelength add with their phases, so two in step give
                // amplitude 2 and two opposed give 0; different wavelengths add only their
                // intensities.
                groups[wave.wavelength] += reach.weight * std::polar(1.0, phase);
            }
            double intensity = 0;
            for (const auto& group : groups) intensity += std::norm(group.second);
            amplitudes.push_back(std::sqrt(intensity));
            view.levels.push_back(static_cast<std::uint8_t>(roundHalfEven(std::clamp(31 + sum, 0.0, 63.0))));
            view.nearEdge.push_back(nearEdge);
        }
    }
    if (style.look == WaveLook::steady) {
        const double loudest = *std::max_element(amplitudes.begin(), amplitudes.end());
        for (std::size_t i = 0; i < amplitudes.size(); ++i) {
            view.levels[i] = static_cast<std::uint8_t>(loudest > 0 ? roundHalfEven(63 * amplitudes[i] / loudest) : 0);
        }
    }
    return view;
}
