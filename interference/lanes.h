// Eight values side by side for the pattern renderer's point pass: compiler vector types, which
// become SSE or AVX registers natively and WebAssembly SIMD in the browser. Every operation on them
// is the IEEE operation of each lane on its own, so a lane holds exactly what the same scalar code
// would: nothing here reassociates, contracts or approximates.
#pragma once

#include <bit>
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

inline constexpr std::size_t laneCount = 8;

using FloatLanes = float __attribute__((vector_size(32)));
using IntLanes = std::int32_t __attribute__((vector_size(32)));

// Four doubles: eight are worked out as two of these, as no processor here has registers of eight.
using DoubleQuad = double __attribute__((vector_size(32)));

[[nodiscard]] inline DoubleQuad loadQuad(const double* values) {
    DoubleQuad quad;
    std::memcpy(&quad, values, sizeof quad);
    return quad;
}

inline void storeLanes(std::int32_t* values, const IntLanes& lanes) { std::memcpy(values, &lanes, sizeof lanes); }
inline void storeLanes(float* values, const FloatLanes& lanes) { std::memcpy(values, &lanes, sizeof lanes); }

// Each double rounded to a single, the low quad in lanes 0..3.
[[nodiscard]] inline FloatLanes toSingleLanes(const DoubleQuad& low, const DoubleQuad& high) {
    using FloatQuad = float __attribute__((vector_size(16)));
    return __builtin_shufflevector(__builtin_convertvector(low, FloatQuad), __builtin_convertvector(high, FloatQuad),
                                   0, 1, 2, 3, 4, 5, 6, 7);
}

// Lanes 0..3 (low) or 4..7 widened to doubles.
[[nodiscard]] inline DoubleQuad lowToDouble(const FloatLanes& v) {
    return __builtin_convertvector(__builtin_shufflevector(v, v, 0, 1, 2, 3), DoubleQuad);
}
[[nodiscard]] inline DoubleQuad highToDouble(const FloatLanes& v) {
    return __builtin_convertvector(__builtin_shufflevector(v, v, 4, 5, 6, 7), DoubleQuad);
}

// Lanes already whole, or true/false masks (-1 or 0) taken as numbers.
[[nodiscard]] inline FloatLanes wholeToFloat(const IntLanes& v) { return __builtin_convertvector(v, FloatLanes); }
[[nodiscard]] inline IntLanes wholeToInt(const FloatLanes& v) { return __builtin_convertvector(v, IntLanes); }

// The nearest whole number, halves to even, for |v| <= 2^22: adding 1.5 * 2^23 leaves no bit
// below the units, and the sum is rounded to nearest even by the addition itself. Larger values
// give results at least 2^22 away from zero, as rounding is monotonic.
[[nodiscard]] inline FloatLanes nearestLanes(const FloatLanes& v) {
    constexpr float roundingShift = 12582912.0F;
    return (v + roundingShift) - roundingShift;
}

// floor(v) from the nearest whole number n of v: n, or n - 1 where n lies above v. Exact for
// |v| <= 2^22; beyond, at least 2^22 - 1 away from zero.
[[nodiscard]] inline FloatLanes floorFromNearest(const FloatLanes& v, const FloatLanes& nearest) {
    return nearest + wholeToFloat(nearest > v);
}

// The lanes moved one place up, lane 0 taking the last lane of `before`: each value beside the
// one that comes before it.
[[nodiscard]] inline FloatLanes afterLastOf(const FloatLanes& before, const FloatLanes& v) {
    return __builtin_shufflevector(v, before, 15, 0, 1, 2, 3, 4, 5, 6);
}

// Bit i set where lane i of the mask is true.
[[nodiscard]] inline unsigned laneBits(const IntLanes& mask) {
    using Half = std::int32_t __attribute__((vector_size(16)));
    const Half low = __builtin_shufflevector(mask, mask, 0, 1, 2, 3);
    const Half high = __builtin_shufflevector(mask, mask, 4, 5, 6, 7);
#if defined(__SSE2__)
    const auto bitsOf = [](Half h) { return unsigned(_mm_movemask_ps(std::bit_cast<__m128>(h))); };
#elif defined(__wasm_simd128__)
    const auto bitsOf = [](Half h) { return unsigned(wasm_i32x4_bitmask(std::bit_cast<v128_t>(h))); };
#else
    const auto bitsOf = [](Half h) { return unsigned(h[0] & 1) | unsigned(h[1] & 2) | unsigned(h[2] & 4) | unsigned(h[3] & 8); };
#endif
    return bitsOf(low) | bitsOf(high) << 4;
}
