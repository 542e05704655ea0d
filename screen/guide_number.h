// A single as a guide shows it: up to 7 significant digits, no trailing zeros, 0 before the point
// (165, -5, 0.5, 4.5).
#pragma once

#include <string>

[[nodiscard]] std::string guideNumber(float value);
