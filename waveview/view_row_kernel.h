// The arithmetic of the view's row passes, a vector of output pixels at a time, as wide as the
// instruction set of the file that includes it: sixteen lanes for AVX-512, eight for AVX2, four
// elsewhere (SSE2, WebAssembly SIMD, or plain lanes). The widths differ only in the unit's estimates
// of inverse square roots and in multiply-adds fused where the unit has them; every width stays
// within a level of the exact view.
//
// Per point: the distance by an inverse square root, the fan's angle from its cosine by another and
// a polynomial, the sine (and cosine) by reduction to half a turn and a polynomial. Each is within
// a few millionths over the ranges the view uses; a phase of up to a few thousand radians (a few
// thousand pixels from the centre) keeps the sum of 25 waves well within a level of the exact one.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "common/single.h"
#include "waveview/view_rows.h"
#include "waveview/view_waves.h"

#if defined(__SSE2__)
#include <immintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

// These types are never passed between files, so how other instruction sets would pass them
// does not matter.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Unnamed inside, so that no file's copy of a function, built for its instruction set, stands in
// for another's.
namespace view_kernel {
namespace {

#if defined(__AVX512F__)
constexpr int lanes = 16;
#elif defined(__AVX2__)
constexpr int lanes = 8;
#else
constexpr int lanes = 4;
#endif

typedef float Floats __attribute__((vector_size(lanes * sizeof(float))));
typedef std::int32_t Ints __attribute__((vector_size(lanes * sizeof(std::int32_t))));

[[gnu::always_inline]] inline Floats splat(float value) {
    return Floats{} + value;
}

[[gnu::always_inline]] inline Floats pick(Ints mask, Floats yes, Floats no) {
    return mask ? yes : no;
}

// An estimate of 1 / sqrt(v) to 12 or 14 bits where the processor has one, elsewhere exact. The
// distance's is made good to about a single's precision by a Newton step, as phases grow with it;
// the square root of the fan's angle needs no more than the estimate (1e-4 radians is a thousandth
// of a level), and is taken directly where there is no estimate.
#if defined(__SSE2__)
#if defined(__AVX512F__)
#define WAVE_VIEW_ESTIMATE(estimate, v) \
    __builtin_bit_cast(Floats, _mm512_##estimate##14_ps(__builtin_bit_cast(__m512, v)))
#elif defined(__AVX2__)
#define WAVE_VIEW_ESTIMATE(estimate, v) \
    __builtin_bit_cast(Floats, _mm256_##estimate##_ps(__builtin_bit_cast(__m256, v)))
#else
#define WAVE_VIEW_ESTIMATE(estimate, v) __builtin_bit_cast(Floats, _mm_##estimate##_ps(__builtin_bit_cast(__m128, v)))
#endif
[[gnu::always_inline]] inline Floats estimatedInverseSquareRoot(Floats v) {
    return WAVE_VIEW_ESTIMATE(rsqrt, v);
}
// sqrt(v) for v > 0, to the estimate's precision.
[[gnu::always_inline]] inline Floats estimatedSquareRoot(Floats v) {
    return v * estimatedInverseSquareRoot(v);
}
[[gnu::always_inline]] inline Floats inverseSquareRoot(Floats v) {
    const Floats y = estimatedInverseSquareRoot(v);
    return y * (1.5F - 0.5F * v * y * y);
}
// sqrt(v) for v >= 0, near a single's precision.
[[gnu::always_inline]] inline Floats squareRoot(Floats v) {
    return pick(v > 0, v * inverseSquareRoot(v), splat(0));
}
#undef WAVE_VIEW_ESTIMATE
#elif defined(__wasm_simd128__)
// WebAssembly has no estimate, but a square root of all four lanes at once, which a loop over the
// lanes would leave to one at a time.
[[gnu::always_inline]] inline Floats inverseSquareRoot(Floats v) {
    return 1.0F / __builtin_bit_cast(Floats, wasm_f32x4_sqrt(__builtin_bit_cast(v128_t, v)));
}
[[gnu::always_inline]] inline Floats squareRoot(Floats v) {
    return __builtin_bit_cast(Floats, wasm_f32x4_sqrt(__builtin_bit_cast(v128_t, v)));
}
[[gnu::always_inline]] inline Floats estimatedSquareRoot(Floats v) {
    return squareRoot(v);
}
#else
[[gnu::always_inline]] inline Floats inverseSquareRoot(Floats v) {
    for (int i = 0; i < lanes; ++i) v[i] = 1 / std::sqrt(v[i]);
    return v;
}
[[gnu::always_inline]] inline Floats squareRoot(Floats v) {
    for (int i = 0; i < lanes; ++i) v[i] = std::sqrt(v[i]);
    return v;
}
[[gnu::always_inline]] inline Floats estimatedSquareRoot(Floats v) {
    return squareRoot(v);
}
#endif

// a b + c, fused where the unit has it: the view is held to a level of the exact one, not to a
// rounding of each step.
[[gnu::always_inline]] inline Floats multiplyAdd(Floats a, Floats b, Floats c) {
#if defined(__AVX512F__)
    return __builtin_bit_cast(Floats, _mm512_fmadd_ps(__builtin_bit_cast(__m512, a), __builtin_bit_cast(__m512, b),
                                                      __builtin_bit_cast(__m512, c)));
#elif defined(__FMA__) && defined(__AVX2__)
    return __builtin_bit_cast(Floats, _mm256_fmadd_ps(__builtin_bit_cast(__m256, a), __builtin_bit_cast(__m256, b),
                                                      __builtin_bit_cast(__m256, c)));
#else
    return a * b + c;
#endif
}

[[gnu::always_inline]] inline Floats load(const float* values) {
    Floats v;
    std::memcpy(&v, values, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void store(float* values, Floats v) {
    std::memcpy(values, &v, sizeof v);
}

constexpr float pi = 3.14159265358979F;
// pi in two parts, the first with few enough bits that n piHigh is exact for n below 2^16.
constexpr float piHigh = 3.140625F, piLow = 9.67653589793e-4F;

// The phase less the nearest whole number of half turns, and that number's parity in the sign bit:
// the sine and cosine of the phase are those of f with that bit flipped.
struct Reduced {
    Floats f;
    Ints signBit;
};

[[gnu::always_inline]] inline Floats withSign(Floats v, Ints signBit) {
    return __builtin_bit_cast(Floats, __builtin_bit_cast(Ints, v) ^ signBit);
}

[[gnu::always_inline]] inline Reduced reduced(Floats phase) {
    const Floats turns = multiplyAdd(phase, splat(1 / pi), splat(roundingShift<float>)) - roundingShift<float>;
    const Floats f = multiplyAdd(turns, splat(-piLow), multiplyAdd(turns, splat(-piHigh), phase));
    return {f, __builtin_convertvector(turns, Ints) << 31};
}

// For |f| <= pi / 2, within 4e-6 (the sine) and 5e-7 (the cosine): a few thousandths of a level.
[[gnu::always_inline]] inline Floats sineOfReduced(Floats f) {
    const Floats f2 = f * f;
    Floats p = multiplyAdd(f2, splat(1.0F / 362880), splat(-1.0F / 5040));
    p = multiplyAdd(f2, p, splat(1.0F / 120));
    p = multiplyAdd(f2, p, splat(-1.0F / 6));
    return multiplyAdd(f * f2, p, f);
}

[[gnu::always_inline]] inline Floats cosineOfReduced(Floats f) {
    const Floats f2 = f * f;
    Floats p = multiplyAdd(f2, splat(-1.0F / 3628800), splat(1.0F / 40320));
    p = multiplyAdd(f2, p, splat(-1.0F / 720));
    p = multiplyAdd(f2, p, splat(1.0F / 24));
    p = multiplyAdd(f2, p, splat(-0.5F));
    return multiplyAdd(f2, p, splat(1));
}

// The fan's weight (63 - |d|) / 63 where the direction from the centre makes cos d = c with the
// wave's: |d| = acos(c) as sqrt(1 - c) times a cubic, within 7e-5 radians (a thousandth of a level)
// for c from 0 to 1; past 63 degrees the weight is 0. Below c = 0 the product only grows, from
// pi / 2, so the weight stays below 0 there too.
[[gnu::always_inline]] inline Floats fanWeight(Floats c) {
    const Floats gap = 1 - c;
    const Floats root = pick(gap > 0, estimatedSquareRoot(gap), splat(0));
    Floats cubic = multiplyAdd(c, splat(-0.0187293F), splat(0.0742610F));
    cubic = multiplyAdd(c, cubic, splat(-0.2121144F));
    cubic = multiplyAdd(c, cubic, splat(1.5707288F));
    const Floats weight = 1 - root * cubic * float(180 / 3.14159265358979323846 / fanHalfAngle);
    return pick(weight > 0, weight, splat(0));
}

// A row's values in every lane, held apart from the sums they are added to.
struct RowLanes {
    // dx = dx0 + xs dxStep, and the offset along the wave's direction, each as linear in xs.
    Floats dx0, dxStep, dy2, along0, alongStep, size, wavenumber, phaseShift;
    explicit RowLanes(const WaveRow& row)
        : dx0(splat(row.dx0)),
          dxStep(splat(row.dxStep)),
          dy2(splat(row.dy * row.dy)),
          along0(splat(row.dx0 * row.directionX + row.dy * row.directionY)),
          alongStep(splat(row.dxStep * row.directionX)),
          size(splat(row.size)),
          wavenumber(splat(row.wavenumber)),
          phaseShift(splat(row.phaseShift)) {}
};

struct Reached {
    Floats distance, weight;
};

// The distance from the centre at output pixels xs (whole numbers, exact in singles), and the
// wave's weight there.
template <bool round>
[[gnu::always_inline]] inline Reached reachedAt(const RowLanes& row, Floats xs) {
    const Floats dx = multiplyAdd(xs, row.dxStep, row.dx0);
    const Floats r2 = multiplyAdd(dx, dx, row.dy2);
    // The centre itself, where the estimate is infinite, is no part of the wave.
    const Ints beside = r2 > 0;
    const Floats inverseR = inverseSquareRoot(r2);
    const Floats r = pick(beside, r2 * inverseR, splat(0));
    const Ints inside = beside & (r <= row.size);
    if constexpr (round) return {r, pick(inside, splat(1), splat(0))};
    const Floats along = multiplyAdd(xs, row.alongStep, row.along0);
    return {r, pick(inside, fanWeight(along * inverseR), splat(0))};
}

[[gnu::always_inline]] inline Floats firstLanes(int x) {
    Floats xs{};
    for (int i = 0; i < lanes; ++i) xs[i] = static_cast<float>(x + i);
    return xs;
}

// The passes run on from first in whole vectors, past last into the rows' padding: a point
// there lies outside the wave, whose weight is 0 there, and gets nothing from it.
template <bool round>
void addMoving(const WaveRow& given, float* sums) {
    const RowLanes row(given);
    Floats xs = firstLanes(given.first);
    for (int x = given.first; x <= given.last; x += lanes, xs += float(lanes)) {
        const Reached at = reachedAt<round>(row, xs);
        const Reduced phase = reduced(multiplyAdd(at.distance, row.wavenumber, -row.phaseShift));
        store(sums + x, multiplyAdd(withSign(16 * at.weight, phase.signBit), sineOfReduced(phase.f), load(sums + x)));
    }
}

template <bool round>
void addSteady(const WaveRow& given, float* real, float* imaginary) {
    const RowLanes row(given);
    Floats xs = firstLanes(given.first);
    for (int x = given.first; x <= given.last; x += lanes, xs += float(lanes)) {
        const Reached at = reachedAt<round>(row, xs);
        const Reduced phase = reduced(at.distance * row.wavenumber);
        const Floats signedWeight = withSign(at.weight, phase.signBit);
        store(real + x, multiplyAdd(signedWeight, cosineOfReduced(phase.f), load(real + x)));
        store(imaginary + x, multiplyAdd(signedWeight, sineOfReduced(phase.f), load(imaginary + x)));
    }
}

typedef std::uint8_t Bytes __attribute__((vector_size(lanes)));
typedef std::uint8_t IntBytes __attribute__((vector_size(lanes * sizeof(std::int32_t))));

// The low byte of each lane, which holds the whole of a level 0..63: one shuffle, where a
// conversion would take the lanes out one by one.
template <std::size_t... lane>
[[gnu::always_inline]] inline Bytes lowBytes(Ints whole, std::index_sequence<lane...>) {
    const IntBytes bytes = __builtin_bit_cast(IntBytes, whole);
    return __builtin_shufflevector(bytes, bytes, (lane * sizeof(std::int32_t))...);
}

// Whole numbers 0..63 as bytes, the last vector only as far as count.
[[gnu::always_inline]] inline void storeLevels(std::uint8_t* levels, Floats whole, std::size_t count) {
    const Bytes bytes = lowBytes(__builtin_convertvector(whole, Ints), std::make_index_sequence<lanes>{});
    if (count >= std::size_t(lanes)) {
        std::memcpy(levels, &bytes, sizeof bytes);
    } else {
        for (std::size_t i = 0; i < count; ++i) levels[i] = bytes[i];
    }
}

[[gnu::always_inline]] inline Floats nearest(Floats v) {
    return (v + roundingShift<float>)-roundingShift<float>;
}

void movingLevels(const float* sums, std::uint8_t* levels, std::size_t count) {
    for (std::size_t x = 0; x < count; x += lanes) {
        Floats level = 31 + load(sums + x);
        level = pick(level < 0, splat(0), level);
        level = pick(level > 63, splat(63), level);
        storeLevels(levels + x, nearest(level), count - x);
    }
}

void addTurned(const float* real, const float* imaginary, float minusSine, float cosine, float* sums,
               std::size_t count) {
    for (std::size_t x = 0; x < count; x += lanes) {
        const Floats turned = multiplyAdd(load(real + x), splat(minusSine), load(sums + x));
        store(sums + x, multiplyAdd(load(imaginary + x), splat(cosine), turned));
    }
}

// The largest of the lanes, at least 0.
[[gnu::always_inline]] inline float largestLane(Floats most) {
    float result = 0;
    for (int i = 0; i < lanes; ++i) result = most[i] > result ? most[i] : result;
    return result;
}

float addIntensities(float* real, float* imaginary, float* intensities, std::size_t first, std::size_t count) {
    Floats most = splat(0);
    for (std::size_t x = first; x < first + count; x += lanes) {
        const Floats re = load(real + x), im = load(imaginary + x);
        const Floats v = load(intensities + x) + (re * re + im * im);
        store(intensities + x, v);
        store(real + x, splat(0));
        store(imaginary + x, splat(0));
        most = pick(v > most, v, most);
    }
    return largestLane(most);
}

// The intensities from first to last, a vector at a time, the last vector's lanes past last left
// as they are: the frame's intensities run on into the next row, where the wave may reach too.
// intensityAt(xs) gives the intensity to add at pixels xs; the largest sum, at least 0.
template <typename IntensityAt>
[[gnu::always_inline]] inline float addAlongRow(int first, int last, float* intensities, IntensityAt intensityAt) {
    Floats xs = firstLanes(first);
    Floats most = splat(0);
    int x = first;
    for (; x + lanes - 1 <= last; x += lanes, xs += float(lanes)) {
        const Floats v = load(intensities + x) + intensityAt(xs);
        store(intensities + x, v);
        most = pick(v > most, v, most);
    }
    if (x <= last) {
        const Floats v = load(intensities + x) + pick(xs <= float(last), intensityAt(xs), splat(0));
        store(intensities + x, v);
        most = pick(v > most, v, most);
    }
    return largestLane(most);
}

// A wave alone at its wavelength adds the square of its weight.
template <bool round>
float addLone(const WaveRow& given, float* intensities) {
    const RowLanes row(given);
    return addAlongRow(given.first, given.last, intensities, [&](Floats xs) {
        const Floats weight = reachedAt<round>(row, xs).weight;
        return weight * weight;
    });
}

// Two waves of one wavelength: |a e^(i p) + b e^(i q)|^2 = a^2 + b^2 + 2 a b cos(p - q), one cosine
// of a small phase where the sum of the two would take a sine and a cosine of each.
template <bool round>
float addPair(const WaveRow& one, const WaveRow& other, float* intensities) {
    const RowLanes a(one), b(other);
    return addAlongRow(one.first, one.last, intensities, [&](Floats xs) {
        const Reached p = reachedAt<round>(a, xs), q = reachedAt<round>(b, xs);
        const Reduced phase = reduced((p.distance - q.distance) * a.wavenumber);
        const Floats cross = withSign(2 * p.weight * q.weight, phase.signBit) * cosineOfReduced(phase.f);
        return p.weight * p.weight + q.weight * q.weight + cross;
    });
}

void steadyLevels(const float* intensities, float scale, std::uint8_t* levels, std::size_t count) {
    for (std::size_t i = 0; i < count; i += lanes) {
        const Floats v = load(intensities + i);
        const Floats amplitude = squareRoot(v);
        const Floats level = amplitude * scale;
        storeLevels(levels + i, nearest(pick(level > 63, splat(63), level)), count - i);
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

float lone(const WaveRow& row, float* intensities) {
    return row.round ? addLone<true>(row, intensities) : addLone<false>(row, intensities);
}

float pair(const WaveRow& one, const WaveRow& other, float* intensities) {
    return one.round ? addPair<true>(one, other, intensities) : addPair<false>(one, other, intensities);
}

constexpr ViewRowPasses passes{moving, steady, lone, pair, addTurned, movingLevels, addIntensities, steadyLevels};

}  // namespace
}  // namespace view_kernel
