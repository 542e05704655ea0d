/*
 * Prepares what one wave's arcs are drawn from: direction tables, chunk bounds and a range of
 * radii. fanDirections fills three parallel tables, chunksOf cuts them into runs with their cosine
 * and sine extremes, and spanOf merges those runs into one. Separately, lastRadius turns a size
 * into the last whole radius, the kind of limit radiiReaching takes as lastArc.
 */
#include "interference/fan_geometry.h"

#include <algorithm>
#include <cmath>

#include "common/single.h"

namespace {

constexpr double fanHalfWidth = 64;
constexpr double directionStep = 0.3F;
constexpr double lastCountableRadius = 16777216.0;

}  // namespace

FanDirections fanDirections(float angle, double degreesPerRadian) {
    FanDirections directions;
    const float first = toSingle(double(angle) - fanHalfWidth);
    const float last = toSingle(double(angle) + fanHalfWidth);
    float a = first;
    for (bool more = a <= last; more; more = advanceSingle(a, directionStep) && a <= last) {
        // The weight peaks at 63 on the axis and is mirrored beyond it: 10 degrees past gives 73,
        // then 53. At 64 degrees out it is -1, so the edge weights are slightly negative.
        float t = toSingle((double(a) - angle) + 63);
        if (t > 63) t = toSingle((-double(a) + angle) + 63);
        const double radians = double(a) / degreesPerRadian;
        directions.cosine.push_back(std::cos(radians));
        directions.sine.push_back(std::sin(radians));
        directions.weight16.push_back(double(t) / 63 * 16);
    }
    // 427 directions become 432. Empty tables, as from an angle that is not a number, stay empty,
    // so back() is never called on them.
    while (directions.cosine.size() % directionBlock != 0) {
        directions.cosine.push_back(directions.cosine.back());
        directions.sine.push_back(directions.sine.back());
        directions.weight16.push_back(directions.weight16.back());
    }
    return directions;
}

std::vector<DirectionChunk> chunksOf(const FanDirections& directions) {
    std::vector<DirectionChunk> chunks;
    const std::vector<double>& cosine = directions.cosine;
    const std::vector<double>& sine = directions.sine;
    for (std::size_t first = 0; first < cosine.size(); first += chunkSize) {
        const std::size_t last = std::min(first + chunkSize, cosine.size()) - 1;
        // Searched rather than taken from the end directions, as a cosine or sine may turn within
        // a chunk.
        const auto [minCosine, maxCosine] =
            std::minmax_element(cosine.begin() + long(first), cosine.begin() + long(last) + 1);
        const auto [minSine, maxSine] = std::minmax_element(sine.begin() + long(first), sine.begin() + long(last) + 1);
        chunks.push_back({first, last, *minCosine, *maxCosine, *minSine, *maxSine});
    }
    return chunks;
}

DirectionChunk spanOf(const std::vector<DirectionChunk>& chunks) {
    DirectionChunk span = chunks.front();
    for (const DirectionChunk& chunk : chunks) {
        // Relies on the chunks being in ascending order.
        span = {span.first,
                chunk.last,
                std::min(span.minCosine, chunk.minCosine),
                std::max(span.maxCosine, chunk.maxCosine),
                std::min(span.minSine, chunk.minSine),
                std::max(span.maxSine, chunk.maxSine)};
    }
    return span;
}

double lastRadius(float size) {
    // Negated so that a size that is not a number also gives 0, which leaves radiiReaching's range
    // empty.
    if (!(size >= 1)) return 0;
    return std::min(std::floor(double(size)), lastCountableRadius);
}

RadiusRange radiiReaching(double cx, double cy, double lastArc, const Reach& reach) {
    // Zero while the centre lies between the bounds.
    const double outsideX = std::max({reach.left - cx, 0.0, cx - reach.right});
    const double outsideY = std::max({reach.top - cy, 0.0, cy - reach.bottom});
    const double nearest = std::hypot(outsideX, outsideY);
    const double farthest = std::hypot(std::max(std::fabs(cx - reach.left), std::fabs(cx - reach.right)),
                                       std::max(std::fabs(cy - reach.top), std::fabs(cy - reach.bottom)));
    // One radius to spare at each end keeps rounding from dropping an arc: nearest 100 starts at
    // 99.
    return {std::max(1.0, std::ceil(nearest - 1)), std::min(lastArc, std::floor(farthest + 1))};
}
