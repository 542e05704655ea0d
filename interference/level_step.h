// What one contribution does to the level of a pixel, the innermost step of the pattern.
//
// The rule is levelAfter: with the level c and the contribution d1, the sum (c - 32 + d1) + 31.5
// is rounded to a single, then to the nearest whole number with halves to even, then clamped to
// 0..63. The renderer gets the same level from a whole step, without the roundings:
//
// A contribution is d1 = v - 31.5 with v = 31.5 + 16 w sin(r / wavelength) stored as a single
// and |w| <= 1, so v lies in [15.5, 47.5] and d1 is a multiple of 2^-20 with |d1| <= 16; the one
// exception, -100, stands for a contribution that is not a number. The sum therefore needs fewer
// than 30 bits and is exact in double: it is E = (c + n - 0.5) + e, where n is the whole number
// nearest to d1 and e = d1 - n, |e| <= 1/2, and |E| < 128. The only rounding that acts on E is
// the one to a single, which moves it by at most half the spacing of singles below 128, 2^-18.
//  - e = 0 (a tie): E lies on a half and is a single; the halves-to-even rounding gives c + n
//    when c + n is even and c + n - 1 when it is odd.
//  - |e| >= 2^-16: the single stays within the same open interval between two halves as E, so it
//    rounds to the whole number E rounds to, c + floor(d1).
//  - 0 < |e| < 2^-16 (near a tie): the single may land on the half itself, depending on the
//    spacing of singles at E, and so on c; levelAfter is used.
// Clamping after the rounding, in both ways, gives the same level, as 0 and 63 are whole.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/single.h"
#include "interference/lanes.h"

[[nodiscard]] inline int levelAfter(int level, float d1) {
    const float d2 = toSingle(double(level) - 32);
    const float sum = toSingle((double(d2) + d1) + 31.5);
    // The sum lies within 128 of 0, so no clamping is needed before the rounding.
    return std::clamp(static_cast<int>(nearestWhole(double(sum))), 0, 63);
}

// Contributions d1, lane by lane, as steps: floor(d1), plus tieStep where d1 is whole (a tie).
// Steps of ties lie from -100 + tieStep to 16 + tieStep, the others from -100 to 16.
inline constexpr std::int32_t tieStep = 512;

template <class Width>
struct LevelSteps {
    typename Lanes<Width>::Int step;
    typename Lanes<Width>::Int nearTie;  // -1 where levelAfter decides
};

inline constexpr float nearTieWidth = 1.0F / 65536;

template <class Width>
[[nodiscard, gnu::always_inline]] inline LevelSteps<Width> levelStepsOf(const typename Lanes<Width>::Float& d1) {
    using L = Lanes<Width>;
    const typename L::Float whole = L::floorFromNearest(d1, L::nearest(d1));
    // Exact, as both are multiples of 2^-20 and the fraction lies in [0, 1); so is 1 - nearTieWidth.
    // Near a tie is within nearTieWidth of a whole number, from above or from below.
    const typename L::Float fraction = d1 - whole;
    const typename L::Int tie = fraction == 0;
    return {L::wholeToInt(whole) + (tie & tieStep), ~tie & ((fraction < nearTieWidth) | (fraction > 1 - nearTieWidth))};
}

// The same for one contribution, where the lanes found one near a tie.
[[nodiscard]] inline bool isNearTie(float d1) {
    const float e = d1 - static_cast<float>(nearestWhole(double(d1)));
    return e != 0 && e > -nearTieWidth && e < nearTieWidth;
}

// The level for a level plus a step, read in ten bits: with c in 0..63 the sum of c and a step lies
// within -100..79 (from 924 up, and 0 to 79, in ten bits) or within tieStep - 100..tieStep + 79.
// A sum is clamped to 0..63; that of a tie, c + n, is first made even, as halves go to the even
// level: of c + n and c + n - 1, "& -2" keeps the even one.
inline constexpr std::size_t stepSumRange = 1024;
inline constexpr std::array<std::uint8_t, stepSumRange> steppedLevels = [] {
    std::array<std::uint8_t, stepSumRange> levels{};
    const auto clamped = [](int sum) { return static_cast<std::uint8_t>(std::clamp(sum, 0, 63)); };
    for (int bits = 0; bits < int(stepSumRange); ++bits) {
        const int sum = bits < tieStep / 2 ? bits : bits < tieStep * 3 / 2 ? (bits - tieStep) & -2 : bits - 1024;
        levels[static_cast<std::size_t>(bits)] = clamped(sum);
    }
    return levels;
}();

[[nodiscard]] inline std::uint8_t stepLevel(int level, std::int32_t step) {
    return steppedLevels[static_cast<std::size_t>((level + step) & int(stepSumRange - 1))];
}
