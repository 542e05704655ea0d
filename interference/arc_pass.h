// The inner pass of the pattern renderer: one wave's arcs over a run of radii, worked out several
// directions at a time (interference/lanes.h), which leaves the points that change a pixel, in
// order, to be applied to the page afterwards. It comes in one build for each width of vector
// unit, and interference/render_pattern.cpp picks the widest the processor has; everything else of
// the renderer is compiled once, for every processor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "interference/fan_geometry.h"
#include "screen/picture.h"

// One wave's fan as the pass reads it: the tables of interference/fan_geometry.h, the radii, the
// ripple of each of those radii from the first (interference/ripple_table.h), and the rows drawn.
struct FanArcs {
    const double* cosine;
    const double* sine;
    const double* weight16;
    const DirectionChunk* chunks;
    std::size_t chunkCount;
    DirectionChunk span;  // all the directions, as one chunk
    double x, y;
    RadiusRange radii;
    const double* ripple;
    ScreenRows rows;
};

// The floors of the last point visited; not a number before the first point, which so differs
// from any point. It runs across arcs and waves.
struct LastPoint {
    float floorX, floorY;
};

// The points a pass leaves, each in 32 bits: its pixel from bit pendingPixelShift up, the low ten
// bits of its whole step (interference/level_step.h), and pendingNearTie where its contribution
// lies near a tie, whose contribution d1 is then the next of nearTieChanges.
inline constexpr int pendingPixelShift = 15;
inline constexpr std::int32_t pendingNearTie = 0x4000;

struct PendingPoints {
    std::int32_t* entries;
    float* nearTieChanges;
    std::size_t count, nearTieCount;
};

// The room a pass needs for arcs of a fan of that many directions: every point may change a
// pixel, and a pass may write a whole vector of lanes past the last.
[[nodiscard]] constexpr std::size_t pendingRoom(std::size_t arcs, std::size_t directions) {
    return arcs * directions + 16;
}

// Adds the arcs of fan.radii, their first point following `before`, to points.
using ArcPass = void (*)(const FanArcs& fan, LastPoint before, PendingPoints& points);

// The same pass in each build: sixteen lanes (AVX-512), eight (AVX2), and the portable one of
// laneCount lanes, which is the only one outside x86-64 builds by GCC.
void renderArcsAvx512(const FanArcs& fan, LastPoint before, PendingPoints& points);
void renderArcsAvx2(const FanArcs& fan, LastPoint before, PendingPoints& points);
void renderArcsPortably(const FanArcs& fan, LastPoint before, PendingPoints& points);

// Those this processor runs, widest first.
[[nodiscard]] std::vector<ArcPass> arcPassesThisProcessorRuns();
// The widest of them, asked once.
[[nodiscard]] ArcPass widestArcPass();

// The points in order, each by its whole step, or by levelAfter near a tie.
void applyPendingPoints(PixelPage& page, const PendingPoints& points);
