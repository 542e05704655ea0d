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
    static_assert(directionBlock % N == 0 && chunkSize <= 64);

    // LastPoint in the last lane.
    struct PointMemory {
        FloatLanes floorX, floorY;
    };

public:
    ArcRenderer(PixelPage& page, const FanArcs& fan, LastPoint last)
        : page_(page), fan_(fan), memory_{FloatLanes{} + last.floorX, FloatLanes{} + last.floorY} {}

    void render() {
        const double* ripple = fan_.ripple;
        for (double r = fan_.radii.first; r <= fan_.radii.last; ++r) renderArc(r, *ripple++);
    }

    [[nodiscard]] LastPoint last() const { return {memory_.floorX[N - 1], memory_.floorY[N - 1]}; }

private:
    using LaneTable = std::array<std::int32_t, chunkSize>;  // a value for each direction of a chunk

    [[nodiscard]] bool chunkMissesTheScreen(double r, const DirectionChunk& c) const {
        return fan_.x - r * c.minCosine < reachLeft || fan_.x - r * c.maxCosine > reachRight ||
               fan_.y - r * c.minSine < reachTop || fan_.y - r * c.maxSine > reachBottom;
    }

    void renderArc(double r, double ripple) {
        for (std::size_t c = 0; c < fan_.chunkCount; ++c) {
            const DirectionChunk& chunk = fan_.chunks[c];
            if (chunkMissesTheScreen(r, chunk)) {
                const LastPoint point = floorsOf(fan_, r, chunk.last);
                memory_ = {FloatLanes{} + point.floorX, FloatLanes{} + point.floorY};
            } else {
                renderChunk(r, ripple, chunk);
            }
        }
    }

    // Pixels, floors and the skip test are exact for points within 2^22 of the screen. A point
    // farther off gets a pixel and floors at least 2^22 - 1 away too: it is not applied, and the
    // point after it, if that one lands on the screen, differs from it in floors, truly and as
    // computed, so is applied.
    void renderChunk(double r, double ripple, const DirectionChunk& chunk) {
        // The pixels and steps of the points applied, in order; the contributions of every point.
        LaneTable pixel, step;
        std::array<float, chunkSize> change;
        std::size_t count = 0;
        std::uint64_t applied = 0;
        IntLanes nearTies{};
        const double* cosine = fan_.cosine;
        const double* sine = fan_.sine;
        const double* weight16 = fan_.weight16;
        for (std::size_t lane = 0; chunk.first + lane <= chunk.last; lane += N) {
            const std::size_t k = chunk.first + lane;
            const FloatLanes px =
                L::toSingles(fan_.x - r * L::loadHalf(cosine + k), fan_.x - r * L::loadHalf(cosine + k + L::halfCount));
            const FloatLanes py =
                L::toSingles(fan_.y - r * L::loadHalf(sine + k), fan_.y - r * L::loadHalf(sine + k + L::halfCount));
            const FloatLanes ix = L::nearest(px), iy = L::nearest(py);
            const FloatLanes floorX = L::floorFromNearest(px, ix), floorY = L::floorFromNearest(py, iy);
            const IntLanes moved =
                (floorX != L::afterLastOf(memory_.floorX, floorX)) | (floorY != L::afterLastOf(memory_.floorY, floorY));
            memory_ = {floorX, floorY};
            const IntLanes onScreen = (ix >= 0) & (ix < float(screenWidth)) & (iy >= 0) & (iy < float(screenHeight));
            const unsigned appliedLanes = L::bits(moved & onScreen);
            applied |= std::uint64_t{appliedLanes} << lane;
            // Exact on the screen, where every term is whole and below 2^16.
            const FloatLanes index = iy * float(screenWidth) + ix;
            L::compress(L::wholeToInt(onScreen ? index : FloatLanes{}), appliedLanes, &pixel[count]);

            const FloatLanes contribution = L::toSingles(L::loadHalf(weight16 + k) * ripple + 31.5,
                                                         L::loadHalf(weight16 + k + L::halfCount) * ripple + 31.5);
            // d1 = contribution - 31.5, in single precision: exact, as is the double expression, as
            // both terms are multiples of 2^-20 and d1 lies within 16 of 0 (interference/level_step.h).
            // A contribution that is not a number leaves level 0; so does one of -100.
            const FloatLanes shifted = contribution - 31.5F;
            const FloatLanes d1 = shifted == shifted ? shifted : FloatLanes{} - 100.0F;
            const LevelSteps<Width> steps = levelStepsOf<Width>(d1);
            count += L::compress(steps.step, appliedLanes, &step[count]);
            L::store(&change[lane], d1);
            nearTies |= steps.nearTie;
        }
        // The page is held here: through the member, every byte stored would make it read anew.
        std::uint8_t* const page = page_.data();
        // A contribution near a tie is rare, so a chunk without one is applied without asking.
        if (L::bits(nearTies) == 0) {
            for (std::size_t n = 0; n < count; ++n) {
                std::uint8_t& level = page[static_cast<std::size_t>(pixel[n])];
                level = stepLevel(level, step[n]);
            }
            return;
        }
        for (std::size_t n = 0; applied != 0; applied &= applied - 1, ++n) {
            const auto lane = static_cast<unsigned>(std::countr_zero(applied));
            std::uint8_t& level = page[static_cast<std::size_t>(pixel[n])];
            level = isNearTie(change[lane]) ? static_cast<std::uint8_t>(levelAfter(level, change[lane]))
                                            : stepLevel(level, step[n]);
        }
    }

    PixelPage& page_;
    const FanArcs fan_;
    PointMemory memory_;
};

template <class Width>
void renderArcs(PixelPage& page, const FanArcs& fan, LastPoint& last) {
    ArcRenderer<Width> arcs(page, fan, last);
    arcs.render();
    last = arcs.last();
}
