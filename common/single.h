// Number rules shared by every screen.
//
// Every stored value is a 32-bit float: an expression is evaluated in double and rounded once, when
// it is stored (toSingle). Conversions to integers round to nearest with halves to even; huge and
// non-finite values are settled before the cast so that it is always defined.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

[[nodiscard]] constexpr float toSingle(double v) noexcept {
    return static_cast<float>(v);
}

// +-2e9 keeps every result inside int while lying far beyond any screen coordinate or colour.
inline constexpr double integerLimit = 2.0e9;

// The nearest whole number, halves to even, without the call to nearbyint that every pixel would
// pay for. Real is the precision the sum is rounded in (double, or float, also for lanes of
// floats), and p its number of fraction bits (52, or 23). Between 2^p and 2^(p+1) the Reals are
// exactly the whole numbers, so adding 1.5 * 2^p to a value within 2^(p-1) of zero rounds it to a
// whole number, halves to the even one (1.5 * 2^p is even), and taking it away again is exact.
// That holds in the default rounding mode, which the program never changes; without -ffast-math
// the compiler may not fold the two steps away.
template <typename Real>
inline constexpr Real roundingShift = Real(1.5) * Real(1ULL << (std::numeric_limits<Real>::digits - 1));
// Lanes of floats round the same way, (v + roundingShift<float>) - roundingShift<float>: GCC drops
// a vector type's lanes when it is deduced as a template argument, so they write it out.
[[nodiscard]] inline double nearestWhole(double v) noexcept {
    const double shifted = v + roundingShift<double>;
    return shifted - roundingShift<double>;
}

// NaN becomes the most negative int: far off the screen, so a point made of it is dropped.
[[nodiscard]] inline int roundHalfEven(double v) noexcept {
    if (std::isnan(v)) return std::numeric_limits<int>::min();
    return static_cast<int>(nearestWhole(std::clamp(v, -integerLimit, integerLimit)));
}

// A stored value moved on by change, rounded once.
inline void addToSingle(float& value, double change) noexcept {
    value = toSingle(double(value) + change);
}

// Adds step to a loop variable that accumulates in single precision. Returns false, leaving the
// variable alone, once the step is too small to change it: such a loop would otherwise never end.
[[nodiscard]] inline bool advanceSingle(float& variable, double step) noexcept {
    const float next = toSingle(double(variable) + step);
    if (next == variable) return false;
    variable = next;
    return true;
}
