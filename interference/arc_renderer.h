// The arc pass of interference/arc_pass.h for vectors of Width::count lanes, included by the one
// file that builds it for each vector unit. Width is a tag of that file's own (in an unnamed
// namespace), so that what each file instantiates from here stays its own; the pass touches no
// library container, so that no code built for a wider unit is shared with the rest of the program.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/single.h"
#include "interference/arc_pass.h"
#include "interference/lanes.h"
#include "interference/level_step.h"

// The floors of direction k's point on arc r. The points passed over may lie anywhere: std::floor
// takes any size.
[[nodiscard]] inline LastPoint floorsOf(const FanArcs& fan, double r, std::size_t k) {
    return {std::floor(toSingle(fan.x - r * fan.cosine[k])), std::floor(toSingle(fan.y - r * fan.sine[k]))};
}

template <class Width>
class ArcRenderer {
    using L = Lanes<Width>;
    static constexpr std::size_t N = Width::count;
    using FloatLanes = typename L::Float;
    using IntLanes = typename L::Int;
    static_assert(directionBlock % N == 0 && chunkSize <= 64 && N <= 16);
    static_assert(stepSumRange <= pendingNearTie && screenWidth * screenHeight <= 1 << (31 - pendingPixelShift));

    // LastPoint in the last lane.
    struct PointMemory {
        FloatLanes floorX, floorY;
    };

public:
    ArcRenderer(const FanArcs& fan, LastPoint before, PendingPoints& points)
        : fan_(fan),
          reach_(reachOf(fan.rows)),
          memory_{FloatLanes{} + before.floorX, FloatLanes{} + before.floorY},
          points_(points) {}

    void render() {
        const double* ripple = fan_.ripple;
        for (double r = fan_.radii.first; r <= fan_.radii.last; ++r, ++ripple) {
            if (chunkMissesTheRows(r, fan_.span)) {
                passOver(r, fan_.span.last);
            } else {
                renderArc(r, *ripple);
            }
        }
    }

private:
    [[nodiscard]] bool chunkMissesTheRows(double r, const DirectionChunk& c) const {
        return fan_.x - r * c.minCosine < reach_.left || fan_.x - r * c.maxCosine > reach_.right ||
               fan_.y - r * c.minSine < reach_.top || fan_.y - r * c.maxSine > reach_.bottom;
    }

    // Every point of the chunk then rounds to a pixel of the rows: a point within 0..319 (or the
    // rows) stays within it when rounded to a single and then to a whole number.
    [[nodiscard]] bool chunkLiesOnTheRows(double r, const DirectionChunk& c) const {
        return fan_.x - r * c.maxCosine >= 0 && fan_.x - r * c.minCosine <= screenWidth - 1 &&
               fan_.y - r * c.maxSine >= fan_.rows.first && fan_.y - r * c.minSine <= fan_.rows.end - 1;
    }

    // Points passed over change nothing but the memory of the last one, which is worked out only
    // when a point after them is visited: in a band most chunks are passed over.
    void passOver(double r, std::size_t k) { passedOver_ = {r, k}; }

    void recallTheLastPassedOver() {
        if (passedOver_.r != passedOver_.r) return;
        const LastPoint point = floorsOf(fan_, passedOver_.r, passedOver_.k);
        memory_ = {FloatLanes{} + point.floorX, FloatLanes{} + point.floorY};
        passedOver_.r = std::numeric_limits<double>::quiet_NaN();
    }

    void renderArc(double r, double ripple) {
        for (std::size_t c = 0; c < fan_.chunkCount; ++c) {
            const DirectionChunk& chunk = fan_.chunks[c];
            if (chunkMissesTheRows(r, chunk)) {
                passOver(r, chunk.last);
                continue;
            }
            recallTheLastPassedOver();
            if (chunkLiesOnTheRows(r, chunk)) {
                renderChunk<true>(r, ripple, chunk);
            } else {
                renderChunk<false>(r, ripple, chunk);
            }
        }
    }

    // Pixels, floors and the skip test are exact for points within 2^22 of the screen. A point
    // farther off gets a pixel and floors at least 2^22 - 1 away too: it is not applied, and the
    // point after it, if that one lands on the screen, differs from it in floors, truly and as
    // computed, so is applied.
    template <bool onTheRows>
    void renderChunk(double r, double ripple, const DirectionChunk& chunk) {
        // Locals throughout: the points are stored as bytes, which could be anything the members
        // hold, so every member read in the loop would be read anew after each store.
        std::array<std::int32_t, chunkSize> entries;  // the entries of the points that move
        std::array<float, chunkSize> change;          // and their contributions
        std::uint64_t applied = 0;
        IntLanes nearTies{};
        const double x = fan_.x, y = fan_.y;
        FloatLanes lastFloorX = memory_.floorX, lastFloorY = memory_.floorY;
        const double* cosine = fan_.cosine;
        const double* sine = fan_.sine;
        const double* weight16 = fan_.weight16;
        const auto firstRow = static_cast<float>(fan_.rows.first), endRow = static_cast<float>(fan_.rows.end);
        const std::size_t lanes = chunk.last + 1 - chunk.first;
        for (std::size_t lane = 0; lane < lanes; lane += N) {
            const std::size_t k = chunk.first + lane;
            const FloatLanes px =
                L::toSingles(x - r * L::loadHalf(cosine + k), x - r * L::loadHalf(cosine + k + L::halfCount));
            const FloatLanes py =
                L::toSingles(y - r * L::loadHalf(sine + k), y - r * L::loadHalf(sine + k + L::halfCount));
            const FloatLanes ix = L::nearest(px), iy = L::nearest(py);
            const FloatLanes floorX = L::floorFromNearest(px, ix), floorY = L::floorFromNearest(py, iy);
            const IntLanes moved =
                (floorX != L::afterLastOf(lastFloorX, floorX)) | (floorY != L::afterLastOf(lastFloorY, floorY));
            lastFloorX = floorX;
            lastFloorY = floorY;
            IntLanes onRows = moved | ~moved;
            if constexpr (!onTheRows) onRows = (ix >= 0) & (ix < float(screenWidth)) & (iy >= firstRow) & (iy < endRow);
            const unsigned laneBits = L::bits(moved & onRows);
            // At small radii whole runs of points fall where the point before them did.
            if (laneBits == 0) continue;
            applied |= std::uint64_t{laneBits} << lane;
            // Exact on the screen, where every term is whole and below 2^16.
            FloatLanes index = iy * float(screenWidth) + ix;
            if constexpr (!onTheRows) index = onRows ? index : FloatLanes{};

            const FloatLanes contribution = L::toSingles(L::loadHalf(weight16 + k) * ripple + 31.5,
                                                         L::loadHalf(weight16 + k + L::halfCount) * ripple + 31.5);
            // d1 = contribution - 31.5, in single precision: exact, as is the double expression, as
            // both terms are multiples of 2^-20 and d1 lies within 16 of 0 (interference/level_step.h).
            // A contribution that is not a number leaves level 0; so does one of -100.
            const FloatLanes shifted = contribution - 31.5F;
            const FloatLanes d1 = shifted == shifted ? shifted : FloatLanes{} - 100.0F;
            const LevelSteps<Width> steps = levelStepsOf<Width>(d1);
            L::store(&entries[lane],
                     (L::wholeToInt(index) << pendingPixelShift) | (steps.step & std::int32_t(stepSumRange - 1)));
            L::store(&change[lane], d1);
            nearTies |= steps.nearTie;
        }
        memory_ = {lastFloorX, lastFloorY};
        // Packed apart from the loop above, whose every value waits on a long chain of its own: a
        // pack at its end, waiting on the lanes' mask, would hold back the lanes after it.
        std::int32_t* const out = points_.entries;
        const std::size_t chunkStart = points_.count;
        std::size_t count = chunkStart;
        for (std::size_t lane = 0; lane < lanes; lane += N) {
            const auto laneBits = static_cast<unsigned>((applied >> lane) & ((std::uint64_t{1} << N) - 1));
            if (laneBits != 0) count += L::compress(L::load(&entries[lane]), laneBits, out + count);
        }
        points_.count = count;
        // A contribution near a tie is rare, so a chunk without one is left at that.
        if (L::bits(nearTies) == 0) return;
        for (std::size_t n = chunkStart; applied != 0; applied &= applied - 1, ++n) {
            const float d1 = change[std::size_t(std::countr_zero(applied))];
            if (!isNearTie(d1)) continue;
            out[n] |= pendingNearTie;
            points_.nearTieChanges[points_.nearTieCount++] = d1;
        }
    }

    const FanArcs fan_;
    const Reach reach_;
    PointMemory memory_;
    // The last point passed over since the last visited, if any: r is not a number otherwise.
    struct {
        double r;
        std::size_t k;
    } passedOver_{std::numeric_limits<double>::quiet_NaN(), 0};
    PendingPoints& points_;
};

template <class Width>
void renderArcs(const FanArcs& fan, LastPoint before, PendingPoints& points) {
    ArcRenderer<Width> arcs(fan, before, points);
    arcs.render();
}
