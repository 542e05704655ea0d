// The program's angle units. The editor, the pattern and the colour key turn degrees into radians
// with pi and the degrees-per-radian factor, each rounded to a single as they compute them; the
// titles and the 3D view count angles in units of which 57 make one radian.
#pragma once

#include <cmath>

#include "common/single.h"

[[nodiscard]] inline float singlePi() {
    return toSingle(std::atan(1.0) * 4);
}
[[nodiscard]] inline float singleDegreesPerRadian() {
    return toSingle(180.0 / double(singlePi()));
}

// Exactly 57, not 180 / pi.
inline constexpr double angleUnitsPerRadian = 57;
