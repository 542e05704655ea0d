// The inner pass of the pattern renderer: one wave's arcs from its first radius that reaches the
// screen to its last, worked out several directions at a time (interference/lanes.h). It comes in
// one build for each width of vector unit, and interference/render_pattern.cpp picks the widest
// the processor has; everything else of the renderer is compiled once, for every processor.
#pragma once

#include <cstddef>
#include <vector>

#include "interference/fan_geometry.h"
#include "screen/picture.h"

// One wave's fan as the pass reads it: the tables of interference/fan_geometry.h, the radii, and
// the ripple of each of those radii from the first (interference/ripple_table.h).
struct FanArcs {
    const double* cosine;
    const double* sine;
    const double* weight16;
    const DirectionChunk* chunks;
    std::size_t chunkCount;
    double x, y;
    RadiusRange radii;
    const double* ripple;
};

// The floors of the last point visited; not a number before the first point, which so differs
// from any point. It runs across arcs and waves.
struct LastPoint {
    float floorX, floorY;
};

using ArcPass = void (*)(PixelPage& page, const FanArcs& fan, LastPoint& last);

// The same pass in each build: sixteen lanes (AVX-512), eight (AVX2), and the portable one of
// laneCount lanes, which is the only one outside x86-64 builds by GCC.
void renderArcsAvx512(PixelPage& page, const FanArcs& fan, LastPoint& last);
void renderArcsAvx2(PixelPage& page, const FanArcs& fan, LastPoint& last);
void renderArcsPortably(PixelPage& page, const FanArcs& fan, LastPoint& last);

// Those this processor runs, widest first.
[[nodiscard]] std::vector<ArcPass> arcPassesThisProcessorRuns();
// The widest of them, asked once.
[[nodiscard]] ArcPass widestArcPass();
