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

// NaN becomes the most negative int: far off the screen, so a point made of it is dropped.
//
// The rounding is nearbyint's, without the call that every pixel would pay for. Between 2^52 and
// 2^53 the doubles are exactly the whole numbers, so adding 2^52 to a value of smaller magnitude
// rounds it to a whole number, halves to the even one (the sum's last bit is the value's ones
// digit), and taking 2^52 away again is exact. That holds in the default rounding mode, which the
// program never changes; without -ffast-math the compiler may not fold the two steps away.
[[nodiscard]] inline int roundHalfEven(double v) noexcept {
    if (std::isnan(v)) return std::numeric_limits<int>::min();
    constexpr double wholeFromHere = 4503599627370496.0;  // 2^52
    const double clamped = std::clamp(v, -integerLimit, integerLimit);
    const double whole =
        clamped >= 0 ? (clamped + wholeFromHere) - wholeFromHere : (clamped - wholeFromHere) + wholeFromHere;
    return static_cast<int>(whole);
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
