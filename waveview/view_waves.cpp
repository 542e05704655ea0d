#include "waveview/view_waves.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/angles.h"

namespace {

bool reaches(const GuideWave& wave) {
    const bool finite = std::isfinite(wave.x) && std::isfinite(wave.y) && std::isfinite(wave.angle) &&
                        std::isfinite(wave.size) && std::isfinite(wave.wavelength);
    return finite && wave.size > 0 && wave.wavelength > 0;
}

// A fan is the part of its disc on the inner side of both its edges, as it is narrower than a
// half turn: n . (dx, dy) >= 0 for the normal n of each edge that points into the fan.
void keepInside(RowReach& reach, double normalX, double normalY, double dy) {
    const double bound = -normalY * dy;  // normalX dx >= bound
    if (normalX > 0) {
        reach.low = std::max(reach.low, bound / normalX);
    } else if (normalX < 0) {
        reach.high = std::min(reach.high, bound / normalX);
    } else if (bound > 0) {
        reach.low = 1;
        reach.high = 0;
    }
}

}  // namespace

std::vector<ViewWave> viewWaves(const std::vector<GuideWave>& waves, bool roundSources) {
    std::vector<GuideWave> sorted;
    std::copy_if(waves.begin(), waves.end(), std::back_inserter(sorted), reaches);
    std::sort(sorted.begin(), sorted.end(), [](const GuideWave& a, const GuideWave& b) {
        return std::tie(a.wavelength, a.x, a.y, a.angle, a.size) < std::tie(b.wavelength, b.x, b.y, b.angle, b.size);
    });
    const double degreesPerRadian = singleDegreesPerRadian();
    std::vector<ViewWave> view;
    for (const GuideWave& wave : sorted) {
        const double direction = double(wave.angle) / degreesPerRadian;
        view.push_back({wave.x, wave.y, -std::cos(direction), -std::sin(direction), wave.size,
                        1.0 / double(wave.wavelength), wave.wavelength, roundSources});
    }
    return view;
}

RowReach reachOnRow(const ViewWave& wave, double dy) {
    if (!(std::abs(dy) <= wave.size)) return {1, 0};
    const double half = std::sqrt(wave.size * wave.size - dy * dy);
    RowReach reach{-half, half};
    if (wave.round) return reach;
    const double edge = fanHalfAngle / double(singleDegreesPerRadian());
    const double c = std::cos(edge), s = std::sin(edge);
    const double ux = wave.directionX, uy = wave.directionY;
    // Each edge is the direction turned by the half angle, and its normal that edge turned a
    // quarter back towards the direction.
    const double edge1X = ux * c + uy * s, edge1Y = -ux * s + uy * c;
    const double edge2X = ux * c - uy * s, edge2Y = ux * s + uy * c;
    keepInside(reach, -edge1Y, edge1X, dy);
    keepInside(reach, edge2Y, -edge2X, dy);
    return reach;
}

double weightAt(const ViewWave& wave, double dx, double dy) {
    const double r = std::hypot(dx, dy);
    if (!(r > 0 && r <= wave.size)) return 0;
    if (wave.round) return 1;
    const double c = std::clamp((dx * wave.directionX + dy * wave.directionY) / r, -1.0, 1.0);
    const double offDegrees = std::acos(c) * (180 / 3.14159265358979323846);
    return std::max(1 - offDegrees / fanHalfAngle, 0.0);
}
