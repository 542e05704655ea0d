// Values side by side for the pattern renderer's point pass: compiler vector types of N lanes,
// sixteen natively where the processor has AVX-512, eight elsewhere (AVX or SSE registers), and
// four in the browser (WebAssembly SIMD, whose compiler takes wider masks apart lane by lane).
// Every operation on them is the IEEE operation of each lane on its own, so a lane holds exactly
// what the same scalar code would: nothing here reassociates, contracts or approximates.
//
// Width is a tag of the caller's own with the lane count as `count`. A renderer compiled for an
// instruction set instantiates these for its own tag where that instruction set is in force, as
// GCC takes wide comparisons apart lane by lane in templates instantiated outside it; a tag of its
// own keeps each instantiation apart from the others.
#pragma once

#include <array>
#include <cstddef>

#include "common/single.h"

#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__AVX__)
#include <immintrin.h>
#elif defined(__SSE2__)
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

// The lanes the renderer of this build uses where it cannot ask the processor.
#if defined(__wasm_simd128__)
inline constexpr std::size_t laneCount = 4;
#else
inline constexpr std::size_t laneCount = 8;
#endif

template <class Width>
struct Lanes {
    static constexpr std::size_t N = Width::count;
    static_assert(N % 4 == 0);
    static constexpr std::size_t count = N;
    static constexpr std::size_t halfCount = N / 2;

    // typedef, not using: GCC drops the vector attribute from a dependent alias.
    typedef float Float __attribute__((vector_size(N * sizeof(float))));
    typedef std::int32_t Int __attribute__((vector_size(N * sizeof(std::int32_t))));
    // Doubles for half the lanes: as wide as the singles, so a register holds either.
    typedef double DoubleHalf __attribute__((vector_size(N * sizeof(float))));

    [[nodiscard, gnu::always_inline]] static DoubleHalf loadHalf(const double* values) {
        DoubleHalf half;
        std::memcpy(&half, values, sizeof half);
        return half;
    }

    [[nodiscard, gnu::always_inline]] static Int load(const std::int32_t* values) {
        Int lanes;
        std::memcpy(&lanes, values, sizeof lanes);
        return lanes;
    }

    [[gnu::always_inline]] static void store(std::int32_t* values, const Int& lanes) {
        std::memcpy(values, &lanes, sizeof lanes);
    }
    [[gnu::always_inline]] static void store(float* values, const Float& lanes) {
        std::memcpy(values, &lanes, sizeof lanes);
    }

    // Each double rounded to a single, the low half in the low lanes.
    [[nodiscard, gnu::always_inline]] static Float toSingles(const DoubleHalf& low, const DoubleHalf& high) {
#if defined(__wasm_simd128__)
        static_assert(N == 4);
        // Joined as whole 64-bit lanes: joined as singles, this compiler would round lane by lane.
        const auto demoted = [](const DoubleHalf& half) {
            return wasm_f32x4_demote_f64x2_zero(__builtin_bit_cast(v128_t, half));
        };
        return __builtin_bit_cast(Float, wasm_i64x2_shuffle(demoted(low), demoted(high), 0, 2));
#else
#if defined(__AVX__)
        // Written out, as GCC would otherwise clear the upper half of each rounded half again.
        if constexpr (N == 8) {
            return joinedVia<__m256d, __m256>(low, high, [](__m256d l, __m256d h) {
                return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(l)), _mm256_cvtpd_ps(h), 1);
            });
        }
#endif
        return join(toSingleHalf(low), toSingleHalf(high), std::make_index_sequence<N>{});
#endif
    }

    // Lanes already whole, or true/false masks (-1 or 0) taken as numbers. (Templates, as GCC 12
    // would check the conversion before it knows the width.)
    template <class IntVector>
    [[nodiscard, gnu::always_inline]] static Float wholeToFloat(const IntVector& v) {
        return __builtin_convertvector(v, Float);
    }
    template <class FloatVector>
    [[nodiscard, gnu::always_inline]] static Int wholeToInt(const FloatVector& v) {
        return __builtin_convertvector(v, Int);
    }

    // The nearest whole number, halves to even, for |v| <= 2^22. Larger values give results at least
    // 2^22 away from zero, as rounding is monotonic. Where the vector unit rounds by itself, the
    // result is exact for every value.
    [[nodiscard, gnu::always_inline]] static Float nearest(const Float& v) {
        if constexpr (hasRounding) return rounded<false>(v);
        return (v + roundingShift<float>)-roundingShift<float>;
    }

    // floor(v) from the nearest whole number n of v: n, or n - 1 where n lies above v. Exact for
    // |v| <= 2^22; beyond, at least 2^22 - 1 away from zero. Exact for every value where the vector
    // unit rounds by itself.
    [[nodiscard, gnu::always_inline]] static Float floorFromNearest(const Float& v, const Float& nearest) {
        if constexpr (hasRounding) return rounded<true>(v);
        return nearest + wholeToFloat(nearest > v);
    }

    // The lanes moved one place up, lane 0 taking the last lane of `before`: each value beside the
    // one that comes before it.
    [[nodiscard, gnu::always_inline]] static Float afterLastOf(const Float& before, const Float& v) {
        return shiftedIn(before, v, std::make_index_sequence<N>{});
    }

    // Bit i set where lane i of the mask is true.
    [[nodiscard, gnu::always_inline]] static unsigned bits(const Int& mask) {
#if defined(__wasm_simd128__)
        return unsigned(wasm_i32x4_bitmask(mask));
#else
#if defined(__AVX512DQ__)
        if constexpr (N == 16) {
            __m512i whole;
            std::memcpy(&whole, &mask, sizeof whole);
            return _mm512_movepi32_mask(whole);
        }
#endif
#if defined(__AVX__)
        if constexpr (N == 8) {
            __m256 whole;
            std::memcpy(&whole, &mask, sizeof whole);
            return unsigned(_mm256_movemask_ps(whole));
        }
#endif
        return quadBits(mask, std::make_index_sequence<N / 4>{});
#endif
    }

    // The lanes whose bits are set in mask, in order, stored from out; returns how many. All N
    // lanes may be written: out must have room for N. (A template, as wholeToFloat.)
    template <class IntVector>
    [[gnu::always_inline]] static std::size_t compress(const IntVector& values, unsigned mask, std::int32_t* out) {
#if defined(__AVX512F__)
        if constexpr (N == 16) {
            __m512i v;
            std::memcpy(&v, &values, sizeof v);
            const __m512i packed = _mm512_maskz_compress_epi32(static_cast<__mmask16>(mask), v);
            std::memcpy(out, &packed, sizeof packed);
            return std::size_t(__builtin_popcount(mask));
        }
#endif
#if defined(__AVX2__)
        if constexpr (N == 8) {
            __m256i v;
            std::memcpy(&v, &values, sizeof v);
            const __m256i order =
                _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&compressOrders[mask])));
            const __m256i packed = _mm256_permutevar8x32_epi32(v, order);
            std::memcpy(out, &packed, sizeof packed);
            return std::size_t(__builtin_popcount(mask));
        }
#endif
#if defined(__wasm_simd128__)
        if constexpr (N == 4) {
            const v128_t packed =
                wasm_i8x16_swizzle(__builtin_bit_cast(v128_t, values), wasm_v128_load(compressBytes[mask].data()));
            wasm_v128_store(out, packed);
            return std::size_t(__builtin_popcount(mask));
        }
#endif
        std::size_t count = 0;
        for (; mask != 0; mask &= mask - 1) out[count++] = values[__builtin_ctz(mask)];
        return count;
    }

private:
#if defined(__AVX2__)
    // For each mask of eight lanes, the lanes set in it in order, a byte each.
    static constexpr std::array<std::uint64_t, 256> compressOrders = [] {
        std::array<std::uint64_t, 256> orders{};
        for (unsigned mask = 0; mask < 256; ++mask) {
            unsigned place = 0;
            for (unsigned lane = 0; lane < 8; ++lane) {
                if ((mask >> lane & 1) != 0) orders[mask] |= std::uint64_t{lane} << (8 * place++);
            }
        }
        return orders;
    }();
#endif

#if defined(__wasm_simd128__)
    // For each mask of four lanes, the bytes of the lanes set in it in order; the rest left 0.
    static constexpr std::array<std::array<std::uint8_t, 16>, 16> compressBytes = [] {
        std::array<std::array<std::uint8_t, 16>, 16> orders{};
        for (unsigned mask = 0; mask < 16; ++mask) {
            unsigned place = 0;
            for (unsigned lane = 0; lane < 4; ++lane) {
                if ((mask >> lane & 1) == 0) continue;
                for (unsigned byte = 0; byte < 4; ++byte) {
                    orders[mask][4 * place + byte] = static_cast<std::uint8_t>(4 * lane + byte);
                }
                ++place;
            }
        }
        return orders;
    }();
#endif

    // A rounding instruction of the vector unit for lanes of this width: AVX rounds eight singles,
    // AVX-512 sixteen, WebAssembly four. All give the IEEE result of each lane (WebAssembly's
    // nearest is to even).
#if defined(__AVX512F__)
    static constexpr bool hasRounding = N == 8 || N == 16;
#elif defined(__AVX__)
    static constexpr bool hasRounding = N == 8;
#elif defined(__wasm_simd128__)
    static constexpr bool hasRounding = N == 4;
#else
    static constexpr bool hasRounding = false;
#endif

    // An intrinsic's register type and these lanes hold the same bits. (memcpy, as GCC checks a
    // bit cast's sizes before it knows the width.)
    template <class Register, class Operation>
    [[nodiscard, gnu::always_inline]] static Float viaRegister(const Float& v, Operation operation) {
        Register in;
        std::memcpy(&in, &v, sizeof in);
        const Register out = operation(in);
        Float result;
        std::memcpy(&result, &out, sizeof result);
        return result;
    }

    template <class DoubleRegister, class Register, class Operation>
    [[nodiscard, gnu::always_inline]] static Float joinedVia(const DoubleHalf& low, const DoubleHalf& high,
                                                             Operation operation) {
        DoubleRegister l, h;
        std::memcpy(&l, &low, sizeof l);
        std::memcpy(&h, &high, sizeof h);
        const Register out = operation(l, h);
        Float result;
        std::memcpy(&result, &out, sizeof result);
        return result;
    }

    // To the nearest, halves to even, or down.
    template <bool down>
    [[nodiscard, gnu::always_inline]] static Float rounded(const Float& v) {
#if defined(__AVX__)
        constexpr int mode = (down ? _MM_FROUND_TO_NEG_INF : _MM_FROUND_TO_NEAREST_INT) | _MM_FROUND_NO_EXC;
#endif
#if defined(__AVX512F__)
        if constexpr (N == 16)
            return viaRegister<__m512>(v, [](__m512 in) { return _mm512_mask_roundscale_ps(in, 0xFFFF, in, mode); });
#endif
#if defined(__wasm_simd128__)
        if constexpr (N == 4) {
            return viaRegister<v128_t>(v,
                                       [](v128_t in) { return down ? wasm_f32x4_floor(in) : wasm_f32x4_nearest(in); });
        }
#endif
#if defined(__AVX__)
        if constexpr (N == 8) return viaRegister<__m256>(v, [](__m256 in) { return _mm256_round_ps(in, mode); });
#endif
        return v;
    }

    typedef float FloatHalf __attribute__((vector_size(N / 2 * sizeof(float))));

    template <class DoubleVector>
    [[nodiscard, gnu::always_inline]] static FloatHalf toSingleHalf(const DoubleVector& half) {
        return __builtin_convertvector(half, FloatHalf);
    }

    template <class Half, std::size_t... I>
    [[nodiscard, gnu::always_inline]] static Float join(const Half& low, const Half& high, std::index_sequence<I...>) {
        return __builtin_shufflevector(low, high, I...);
    }

    template <std::size_t... I>
    [[nodiscard, gnu::always_inline]] static Float shiftedIn(const Float& before, const Float& v,
                                                             std::index_sequence<I...>) {
        return __builtin_shufflevector(v, before, (I == 0 ? 2 * N - 1 : I - 1)...);
    }

    typedef std::int32_t Quad __attribute__((vector_size(16)));

    template <std::size_t... Q>
    [[nodiscard, gnu::always_inline]] static unsigned quadBits(const Int& mask, std::index_sequence<Q...>) {
        return (... | (bitsOf(__builtin_shufflevector(mask, mask, 4 * Q, 4 * Q + 1, 4 * Q + 2, 4 * Q + 3)) << 4 * Q));
    }

    [[nodiscard, gnu::always_inline]] static unsigned bitsOf(const Quad& q) {
#if defined(__SSE2__)
        return unsigned(_mm_movemask_ps(__builtin_bit_cast(__m128, q)));
#else
        return unsigned(q[0] & 1) | unsigned(q[1] & 2) | unsigned(q[2] & 4) | unsigned(q[3] & 8);
#endif
    }
};
