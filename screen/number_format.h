// The number format of printNumber: a blank for zero or more, a minus sign below zero; at most 7
// significant digits, no trailing zeros or bare point, no 0 before the point of a value below 1 in
// size; then one blank. 5 -> " 5 ", 0.5 -> " .5 ", -2.5 -> "-2.5 ".
#pragma once

#include <string>

// Values too large or too small for 7 digits use an exponent, such as " 1.5E+08 ".
[[nodiscard]] std::string formatNumber(float value);
