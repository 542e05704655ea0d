// Each wave visits radii r = 1, 2, ... up to its size and, on each arc, the directions of its fan.
// A point is skipped when its floors equal those of the point before it (that memory runs across
// arcs and waves); otherwise the wave's contribution is added to the level the pixel holds.
//
// The cost follows what lands on the screen: the directions are worked out once per wave, as every
// arc repeats them; an arc wholly off the screen changes nothing but the previous-point memory, so
// a run of them is passed over and the memory set to the run's last point; within an arc the same
// holds for a chunk of directions whose points all fall off the screen.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/angles.h"
#include "common/single.h"
#include "interference/fan_geometry.h"
#include "interference/pattern.h"

namespace {

struct PointMemory {
    bool held = false;
    float floorX = 0, floorY = 0;

    [[nodiscard]] bool sameCell(float fx, float fy) const { return held && fx == floorX && fy == floorY; }
    void remember(float fx, float fy) {
        held = true;
        floorX = fx;
        floorY = fy;
    }
};

class FanRenderer {
public:
    FanRenderer(PixelPage& page, PointMemory& memory) : page_(page), memory_(memory) {}

    void render(const WaveSet& waves, std::size_t slot, double degreesPerRadian) {
        x_ = waves.x[slot];
        y_ = waves.y[slot];
        wavelength_ = waves.wavelength[slot];
        const double lastArc = lastRadius(waves.size[slot]);
        if (lastArc < 1) return;
        fan_ = fanDirections(waves.angle[slot], degreesPerRadian);
        chunks_ = chunksOf(fan_);
        const std::size_t count = fan_.cosine.size();
        chunkOnScreen_.assign(chunks_.size(), false);
        for (auto* table : {&pointX_, &pointY_, &floorX_, &floorY_}) table->assign(count, 0);
        toApply_.assign(count, 0);

        const RadiusRange reach = radiiReachingTheScreen(x_, y_, lastArc);
        if (reach.first > reach.last) {
            rememberLastPointOf(lastArc);
            return;
        }
        if (reach.first > 1) rememberLastPointOf(reach.first - 1);
        for (double r = reach.first; r <= reach.last; ++r) renderArc(r);
        if (reach.last < lastArc) rememberLastPointOf(lastArc);
    }

private:
    // Unlike the points of arcs near the screen, these may lie anywhere: std::floor takes any size.
    void rememberLastPointOf(double r) {
        const float px = toSingle(x_ - r * fan_.cosine.back()), py = toSingle(y_ - r * fan_.sine.back());
        memory_.remember(std::floor(px), std::floor(py));
    }

    [[nodiscard]] bool chunkMissesTheScreen(double r, const DirectionChunk& c) const {
        return x_ - r * c.minCosine < reachLeft || x_ - r * c.maxCosine > reachRight ||
               y_ - r * c.minSine < reachTop || y_ - r * c.maxSine > reachBottom;
    }

    // The points come first, with their floors, where nothing depends on the order; of a chunk off
    // the screen only the last, which the next point is compared with. Then the points whose floors
    // differ from the point's before them are applied in order.
    void renderArc(double r) {
        for (std::size_t c = 0; c < chunks_.size(); ++c) {
            const DirectionChunk& chunk = chunks_[c];
            chunkOnScreen_[c] = !chunkMissesTheScreen(r, chunk);
            computePoints(r, chunkOnScreen_[c] ? chunk.first : chunk.last, chunk.last);
        }
        // Which points count is worked out without a branch, as it changes unpredictably.
        std::size_t applied = 0;
        for (std::size_t c = 0; c < chunks_.size(); ++c) {
            if (!chunkOnScreen_[c]) continue;
            std::size_t k = chunks_[c].first;
            if (k == 0) {
                toApply_[applied] = 0;  // compared with the memory of the arc or wave before
                applied += !memory_.sameCell(floorX_[0], floorY_[0]);
                ++k;
            }
            for (; k <= chunks_[c].last; ++k) {
                toApply_[applied] = static_cast<std::uint32_t>(k);
                applied += (floorX_[k] != floorX_[k - 1]) | (floorY_[k] != floorY_[k - 1]);
            }
        }
        const double ripple = std::sin(r / wavelength_);
        for (std::size_t i = 0; i < applied; ++i) applyPoint(toApply_[i], ripple);
        memory_.remember(floorX_.back(), floorY_.back());
    }

    void computePoints(double r, std::size_t first, std::size_t last) {
        const double* cosine = fan_.cosine.data();
        const double* sine = fan_.sine.data();
        for (std::size_t k = first; k <= last; ++k) {
            const float px = toSingle(x_ - r * cosine[k]);
            const float py = toSingle(y_ - r * sine[k]);
            pointX_[k] = px;
            pointY_[k] = py;
            floorX_[k] = static_cast<float>(floorWhole(px));
            floorY_[k] = static_cast<float>(floorWhole(py));
        }
    }

    void applyPoint(std::size_t k, double ripple) {
        const double ix = nearestWhole(pointX_[k]), iy = nearestWhole(pointY_[k]);
        if (ix < 0 || ix >= screenWidth || iy < 0 || iy >= screenHeight) return;
        std::uint8_t& pixel = page_[static_cast<std::size_t>(static_cast<int>(iy) * screenWidth + static_cast<int>(ix))];
        const float contribution = toSingle((fan_.weight[k] * ripple) * 16 + 31.5);
        const float d1 = toSingle(double(contribution) - 31.5);
        const float d2 = toSingle(double(pixel) - 32);
        const float sum = toSingle((double(d2) + d1) + 31.5);
        const float level = std::max(0.0F, std::min(sum, 63.0F));  // a NaN sum, too, becomes 0
        pixel = static_cast<std::uint8_t>(nearestWhole(level));
    }

    PixelPage& page_;
    PointMemory& memory_;
    double x_ = 0, y_ = 0, wavelength_ = 0;
    FanDirections fan_;
    std::vector<DirectionChunk> chunks_;
    std::vector<std::uint8_t> chunkOnScreen_;
    std::vector<float> pointX_, pointY_, floorX_, floorY_;  // of the arc in hand, by direction
    std::vector<std::uint32_t> toApply_;                    // its directions whose floors changed
};

}  // namespace

void renderInterferencePattern(Screen& screen, const WaveSet& waves) {
    screen.selectMode(DisplayMode::Mode256);
    installPatternPalette(screen);
    const double degreesPerRadian = singleDegreesPerRadian();
    screen.floodFill(1, 1, 31, -1);
    PointMemory memory;
    FanRenderer fans(screen.drawingPage(), memory);
    const std::size_t lastSlot = slotIndex(waves.waveCount);
    for (std::size_t slot = 1; slot <= lastSlot; ++slot) fans.render(waves, slot, degreesPerRadian);
}
