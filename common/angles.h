// pi and the degrees-per-radian factor, each rounded to a single as every screen that turns
// degrees into radians computes them.
#pragma once

#include <cmath>

#include "common/single.h"

[[nodiscard]] inline float singlePi() { return toSingle(std::atan(1.0) * 4); }
[[nodiscard]] inline float singleDegreesPerRadian() { return toSingle(180.0 / double(singlePi())); }
