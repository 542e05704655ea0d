// The waves as the view works them out: in double, each with its direction as a unit vector and
// its wavenumber, and where on a row of the picture it can reach at all.
#pragma once

#include <vector>

#include "screen/guide_waves.h"

struct ViewWave {
    double x, y;                    // the centre, in picture pixels
    double directionX, directionY;  // the wave's direction, by the program's rule
    double size;                    // how far it reaches
    double wavenumber;              // 1 / wavelength: the phase, in radians, per pixel
    float wavelength;               // as the program holds it: waves of equal ones interfere
    bool round;                     // all round its centre rather than a fan
};

// Half the width of a fan, in degrees either side of its direction.
inline constexpr double fanHalfAngle = 63;

// The waves that can reach anything (a size above 0, a wavelength above 0, every value finite),
// sorted by wavelength and then by their values, so that equal wavelengths are neighbours and the
// view does not depend on the order the waves were made in.
[[nodiscard]] std::vector<ViewWave> viewWaves(const std::vector<GuideWave>& waves, bool roundSources);

// The offsets from the centre along a row, dx = x - centre, that the wave can reach on the row
// dy = y - centre below or above its centre: within its size and, for a fan, between its edges.
struct RowReach {
    double low, high;  // empty when low > high
};
[[nodiscard]] RowReach reachOnRow(const ViewWave& wave, double dy);

// The wave's weight at the offset (dx, dy) from its centre, as the view gives it: 1 all round a
// round source, (63 - |d|) / 63 in a fan |d| degrees off its direction; 0 at the centre, past its
// size and outside its fan.
[[nodiscard]] double weightAt(const ViewWave& wave, double dx, double dy);
