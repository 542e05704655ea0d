// The geometry of one wave's fan, worked out once per wave for the pattern renderer: its
// directions, the chunks they are looked at in, and the radii whose arcs can reach the screen.
#pragma once

#include <cstddef>
#include <vector>

#include "screen/picture.h"

// From angle - 64 in single-precision steps of 0.3 while the direction stays within angle + 64:
// 427 directions for ordinary angles. A step too small to change the direction ends the fan.
// The tables are filled up to a multiple of directionBlock by repeating the last direction: the
// points of a repeat fall where the point before them did, so they change nothing.
inline constexpr std::size_t directionBlock = 16;

struct FanDirections {
    std::vector<double> cosine, sine;
    // 16 t / 63, t = 63 - |a - angle|: t / 63 in double, times 16. A factor of a power of two
    // moves no rounding, so (16 t / 63) x ripple is exactly (t / 63 x ripple) x 16.
    std::vector<double> weight16;
};

[[nodiscard]] FanDirections fanDirections(float angle, double degreesPerRadian);

// Directions are looked at in chunks of this many: enough to make passing over a chunk pay, few
// enough that a chunk rarely straddles the screen edge.
inline constexpr std::size_t chunkSize = 64;
static_assert(chunkSize % directionBlock == 0);

struct DirectionChunk {
    std::size_t first, last;  // direction indices
    double minCosine, maxCosine, minSine, maxSine;
};

[[nodiscard]] std::vector<DirectionChunk> chunksOf(const FanDirections& directions);
// The chunks, which are not none, as one.
[[nodiscard]] DirectionChunk spanOf(const std::vector<DirectionChunk>& chunks);

// The radius of a wave's last arc, or 0 when it has none. A single stops counting whole radii at
// 2^24, where adding 1 rounds back.
[[nodiscard]] double lastRadius(float size);

// Rows of the screen, first to end - 1: a pass may draw a band of them, and pass over the points
// of the others as if they were off the screen.
struct ScreenRows {
    int first, end;
};
inline constexpr ScreenRows allRows{0, screenHeight};

// Points round onto the rows within half a pixel of them; these bounds leave the other half pixel
// for the points' rounding to singles.
struct Reach {
    double left, right, top, bottom;
};
[[nodiscard]] constexpr Reach reachOf(ScreenRows rows) {
    return {-1, screenWidth, rows.first - 1.0, double(rows.end)};
}

struct RadiusRange {
    double first, last;  // empty when first > last
};

// Every point of an arc lies at distance r from the centre, so only these radii can reach a pixel
// of the rows.
[[nodiscard]] RadiusRange radiiReaching(double cx, double cy, double lastArc, const Reach& reach);
