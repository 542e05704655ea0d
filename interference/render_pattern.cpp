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

// The point loop runs twice as wide where the processor has AVX2; the results are the same, as
// nothing is fused or reordered.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDEST_VECTORS
#endif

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
        floorX_.assign(count, 0);
        floorY_.assign(count, 0);
        change_.assign(count, 0);
        pixel_.assign(count, -1);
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

    // The points come first, with their floors, pixels and contributions, where nothing depends on
    // the order; of a chunk off the screen only the last, which the next point is compared with.
    // Then the points whose floors differ from the point's before them are applied in order.
    void renderArc(double r) {
        const double ripple = std::sin(r / wavelength_);
        for (std::size_t c = 0; c < chunks_.size(); ++c) {
            const DirectionChunk& chunk = chunks_[c];
            chunkOnScreen_[c] = !chunkMissesTheScreen(r, chunk);
            computePoints(r, ripple, chunkOnScreen_[c] ? chunk.first : chunk.last, chunk.last);
        }
        // Which points count is worked out without a branch, as it changes unpredictably.
        std::size_t applied = 0;
        for (std::size_t c = 0; c < chunks_.size(); ++c) {
            if (!chunkOnScreen_[c]) continue;
            std::size_t k = chunks_[c].first;
            if (k == 0) {  // compared with the memory of the arc or wave before
                toApply_[applied] = 0;
                applied += unsigned(!memory_.sameCell(float(floorX_[0]), float(floorY_[0]))) & unsigned(pixel_[0] >= 0);
                ++k;
            }
            for (; k <= chunks_[c].last; ++k) {
                toApply_[applied] = static_cast<std::uint32_t>(k);
                const unsigned moved = unsigned(floorX_[k] != floorX_[k - 1]) | unsigned(floorY_[k] != floorY_[k - 1]);
                applied += moved & unsigned(pixel_[k] >= 0);
            }
        }
        for (std::size_t i = 0; i < applied; ++i) applyPoint(toApply_[i]);
        memory_.remember(float(floorX_.back()), float(floorY_.back()));
    }

    WIDEST_VECTORS void computePoints(double r, double ripple, std::size_t first, std::size_t last) {
        const double* cosine = fan_.cosine.data();
        const double* sine = fan_.sine.data();
        const double* weight = fan_.weight.data();
        for (std::size_t k = first; k <= last; ++k) {
            const float px = toSingle(x_ - r * cosine[k]);
            const float py = toSingle(y_ - r * sine[k]);
            floorX_[k] = static_cast<std::int32_t>(floorWhole(px));
            floorY_[k] = static_cast<std::int32_t>(floorWhole(py));
            const double ix = nearestWhole(px), iy = nearestWhole(py);
            const bool onScreen = (ix >= 0) & (ix < screenWidth) & (iy >= 0) & (iy < screenHeight);
            pixel_[k] = onScreen ? static_cast<std::int32_t>(iy * screenWidth + ix) : -1;
            const float contribution = toSingle((weight[k] * ripple) * 16 + 31.5);
            const float d1 = toSingle(double(contribution) - 31.5);
            // A contribution that is not a number leaves level 0; so does one of -100.
            change_[k] = d1 == d1 ? d1 : -100.0F;
        }
    }

    void applyPoint(std::size_t k) {
        std::uint8_t& pixel = page_[static_cast<std::size_t>(pixel_[k])];
        const float d2 = toSingle(double(pixel) - 32);
        const float sum = toSingle((double(d2) + change_[k]) + 31.5);
        // Rounding first and clamping after gives the same whole number, as 0 and 63 are whole.
        pixel = static_cast<std::uint8_t>(std::clamp(static_cast<int>(nearestWhole(sum)), 0, 63));
    }

    PixelPage& page_;
    PointMemory& memory_;
    double x_ = 0, y_ = 0, wavelength_ = 0;
    FanDirections fan_;
    std::vector<DirectionChunk> chunks_;
    std::vector<std::uint8_t> chunkOnScreen_;
    // Of the arc in hand, by direction: the floors of the point, its pixel (-1 off the screen) and
    // the wave's contribution there, d1.
    std::vector<std::int32_t> floorX_, floorY_, pixel_;
    std::vector<float> change_;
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
