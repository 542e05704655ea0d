// Values side by side for the pattern renderer's point pass: compiler vector types, eight lanes
// natively (SSE or AVX registers) and four in the browser (WebAssembly SIMD, whose compiler takes
// wider masks apart lane by lane). Every operation on them is the IEEE operation of each lane on
// its own, so a lane holds exactly what the same scalar code would: nothing here reassociates,
// contracts or approximates.
#pragma once

#include "common/single.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

// GCC notes, wherever these types are passed by value, that other instruction sets would pass
// them another way. They never cross from one compiled file to another: everything that takes
// them is inline.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#if defined(__wasm_simd128__)
inline constexpr std::size_t laneCount = 4;
#else
inline constexpr std::size_t laneCount = 8;
#endif

using FloatLanes = float __attribute__((vector_size(laneCount * sizeof(float))));
using IntLanes = std::int32_t __attribute__((vector_size(laneCount * sizeof(std::int32_t))));
// Doubles for half the lanes: as wide as the singles, so a register holds either.
using DoubleHalf = double __attribute__((vector_size(laneCount * sizeof(float))));
inline constexpr std::size_t halfCount = laneCount / 2;

[[nodiscard]] inline DoubleHalf loadHalf(const double* values) {
    DoubleHalf half;
    std::memcpy(&half, values, sizeof half);
    return half;
}

inline void storeLanes(std::int32_t* values, const IntLanes& lanes) {
    std::memcpy(values, &lanes, sizeof lanes);
}
inline void storeLanes(float* values, const FloatLanes& lanes) {
    std::memcpy(values, &lanes, sizeof lanes);
}

// Each double rounded to a single, the low half in the low lanes.
[[nodiscard]] inline FloatLanes toSingleLanes(const DoubleHalf& low, const DoubleHalf& high) {
#if defined(__wasm_simd128__)
    // Joined as whole 64-bit lanes: joined as singles, this compiler would round lane by lane.
    const auto demoted = [](const DoubleHalf& half) {
        return wasm_f32x4_demote_f64x2_zero(__builtin_bit_cast(v128_t, half));
    };
    return __builtin_bit_cast(FloatLanes, wasm_i64x2_shuffle(demoted(low), demoted(high), 0, 2));
#else
    using FloatHalf = float __attribute__((vector_size(halfCount * sizeof(float))));
    return __builtin_shufflevector(__builtin_convertvector(low, FloatHalf), __builtin_convertvector(high, FloatHalf), 0,
                                   1, 2, 3, 4, 5, 6, 7);
#endif
}

// Lanes already whole, or true/false masks (-1 or 0) taken as numbers.
[[nodiscard]] inline FloatLanes wholeToFloat(const IntLanes& v) {
    return __builtin_convertvector(v, FloatLanes);
}
[[nodiscard]] inline IntLanes wholeToInt(const FloatLanes& v) {
    return __builtin_convertvector(v, IntLanes);
}

// The nearest whole number, halves to even, for |v| <= 2^22. Larger values give results at least
// 2^22 away from zero, as rounding is monotonic.
[[nodiscard]] inline FloatLanes nearestLanes(const FloatLanes& v) {
    return nearestWhole<float>(v);
}

// floor(v) from the nearest whole number n of v: n, or n - 1 where n lies above v. Exact for
// |v| <= 2^22; beyond, at least 2^22 - 1 away from zero.
[[nodiscard]] inline FloatLanes floorFromNearest(const FloatLanes& v, const FloatLanes& nearest) {
    return nearest + wholeToFloat(nearest > v);
}

// The lanes moved one place up, lane 0 taking the last lane of `before`: each value beside the
// one that comes before it.
[[nodiscard]] inline FloatLanes afterLastOf(const FloatLanes& before, const FloatLanes& v) {
#if defined(__wasm_simd128__)
    return __builtin_shufflevector(v, before, 7, 0, 1, 2);
#else
    return __builtin_shufflevector(v, before, 15, 0, 1, 2, 3, 4, 5, 6);
#endif
}

// Bit i set where lane i of the mask is true.
[[nodiscard]] inline unsigned laneBits(const IntLanes& mask) {
#if defined(__wasm_simd128__)
    return unsigned(wasm_i32x4_bitmask(mask));
#else
    using Quad = std::int32_t __attribute__((vector_size(16)));
    const Quad low = __builtin_shufflevector(mask, mask, 0, 1, 2, 3);
    const Quad high = __builtin_shufflevector(mask, mask, 4, 5, 6, 7);
#if defined(__SSE2__)
    const auto bitsOf = [](Quad q) { return unsigned(_mm_movemask_ps(__builtin_bit_cast(__m128, q))); };
#else
    const auto bitsOf = [](Quad q) {
        return unsigned(q[0] & 1) | unsigned(q[1] & 2) | unsigned(q[2] & 4) | unsigned(q[3] & 8);
    };
#endif
    return bitsOf(low) | bitsOf(high) << 4;
#endif
}
