// The arithmetic of the view's row passes, written as plain loops that the compiler turns into
// vector code for the instruction set of the file that includes them.
//
// Per point: the distance by a square root, the fan's angle by one division and a polynomial of
// the arc tangent, the sine (and cosine) by reduction to half a turn and a polynomial. Each is
// within a few units of a single's last place over the ranges the view uses; a phase of up to a
// few thousand radians (a few thousand pixels from the centre) keeps the sum of 25 waves well
// within a level of the exact one.
#pragma once

#include <cmath>

#include "common/single.h"
#include "waveview/view_rows.h"
#include "waveview/view_waves.h"

// Unnamed inside, so that no file's copy of a function, built for its instruction set, stands in
// for another's.
namespace view_kernel {
namespace {

inline constexpr float pi = 3.14159265358979F;
// pi in two parts, the first with few enough bits that n piHigh is exact for n below 2^16.
inline constexpr float piHigh = 3.140625F, piLow = 9.67653589793e-4F;
inline constexpr float tanEighthTurn = 0.414213562373095F, tanThreeEighths = 2.41421356237310F;

struct Sines {
    float sine, cosine;
};

// The phase reduced by the nearest whole number n of half turns, and n's parity as a sign.
[[gnu::always_inline]] inline float reduced(float phase, float& sign) {
    const float turns = (phase * (1 / pi) + roundingShift<float>)-roundingShift<float>;
    const float f = (phase - turns * piHigh) - turns * piLow;
    sign = (static_cast<int>(turns) & 1) != 0 ? -1.0F : 1.0F;
    return f;
}

[[gnu::always_inline]] inline float sineOfReduced(float f) {
    const float f2 = f * f;
    return f +
           f * f2 *
               (-1.0F / 6 + f2 * (1.0F / 120 + f2 * (-1.0F / 5040 + f2 * (1.0F / 362880 - f2 * (1.0F / 39916800)))));
}

[[gnu::always_inline]] inline float cosineOfReduced(float f) {
    const float f2 = f * f;
    return 1 + f2 * (-0.5F + f2 * (1.0F / 24 +
                                   f2 * (-1.0F / 720 + f2 * (1.0F / 40320 + f2 * (-1.0F / 3628800 + f2 / 479001600)))));
}

// The fan's weight (63 - |d|) / 63 for the direction (along, across) from the centre, across >= 0:
// the angle as atan2(across, along), from one of two reductions so that the polynomial's argument
// stays within tan(pi / 8). Past three eighths of a turn the weight is 0 anyway.
[[gnu::always_inline]] inline float fanWeight(float along, float across) {
    const bool wide = across > along * tanEighthTurn;
    const float z = (wide ? across - along : across) / (wide ? across + along : along);
    const float z2 = z * z;
    const float arcTangent =
        (((8.05374449538e-2F * z2 - 1.38776856032e-1F) * z2 + 1.99777106478e-1F) * z2 - 3.33329491539e-1F) * z2 * z + z;
    const float angle = (wide ? pi / 4 : 0.0F) + arcTangent;
    const float weight = 1 - angle * float(180 / 3.14159265358979323846 / fanHalfAngle);
    const bool inFan = along > 0 && across <= along * tanThreeEighths && weight > 0;
    return inFan ? weight : 0.0F;
}

struct Reached {
    float distance, weight;
};

// The distance from the centre at output pixel x of the row, and the wave's weight there.
template <bool round>
[[gnu::always_inline]] inline Reached reachedAt(const WaveRow& row, float dy2, int x) {
    const float dx = row.dx0 + static_cast<float>(x) * row.dxStep;
    const float r = std::sqrt(dx * dx + dy2);
    const bool inside = r > 0 && r <= row.size;
    if constexpr (round) return {r, inside ? 1.0F : 0.0F};
    const float along = dx * row.directionX + row.dy * row.directionY;
    const float across = std::abs(dx * row.directionY - row.dy * row.directionX);
    const float weight = fanWeight(along, across);
    return {r, inside ? weight : 0.0F};
}

template <bool round>
void addMoving(const WaveRow& row, float* sums) {
    const float dy2 = row.dy * row.dy;
    for (int x = row.first; x <= row.last; ++x) {
        const Reached at = reachedAt<round>(row, dy2, x);
        float sign;
        const float f = reduced(at.distance * row.wavenumber - row.phaseShift, sign);
        sums[x] += 16 * at.weight * sign * sineOfReduced(f);
    }
}

template <bool round>
void addSteady(const WaveRow& row, float* real, float* imaginary) {
    const float dy2 = row.dy * row.dy;
    for (int x = row.first; x <= row.last; ++x) {
        const Reached at = reachedAt<round>(row, dy2, x);
        float sign;
        const float f = reduced(at.distance * row.wavenumber, sign);
        const float signedWeight = at.weight * sign;
        real[x] += signedWeight * cosineOfReduced(f);
        imaginary[x] += signedWeight * sineOfReduced(f);
    }
}

void moving(const WaveRow& row, float* sums) {
    if (row.round)
        addMoving<true>(row, sums);
    else
        addMoving<false>(row, sums);
}

void steady(const WaveRow& row, float* real, float* imaginary) {
    if (row.round)
        addSteady<true>(row, real, imaginary);
    else
        addSteady<false>(row, real, imaginary);
}

constexpr ViewRowPasses passes{moving, steady};

}  // namespace
}  // namespace view_kernel
