// Each wave visits radii r = 1, 2, ... up to its size and, on each arc, the directions of its fan.
// A point is skipped when its floors equal those of the point before it (that memory runs across
// arcs and waves); otherwise the wave's contribution is added to the level the pixel holds.
//
// The cost follows what lands on the screen: the directions are worked out once per wave, as every
// arc repeats them; an arc wholly off the screen changes nothing but the previous-point memory, so
// a run of them is passed over and the memory set to the run's last point; within an arc the same
// holds for a chunk of directions whose points all fall off the screen. The points of the other
// chunks are worked out several at a time (interference/lanes.h), each beside the one before it,
// which gives at once the few that change a pixel; those are applied in order, each by a whole
// step (interference/level_step.h).
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "common/angles.h"
#include "common/single.h"
#include "interference/fan_geometry.h"
#include "interference/lanes.h"
#include "interference/level_step.h"
#include "interference/pattern.h"

namespace {

// The point pass takes eight lanes in one register where the processor has AVX2, in two
// elsewhere; the results are the same, as every lane is worked out on its own and nothing is fused
// or reordered.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#define WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDEST_VECTORS
#endif

static_assert(directionBlock % laneCount == 0 && chunkSize <= 32);

// The floors of the last point visited, in the last lane; not a number before the first point,
// which so differs from any point.
struct PointMemory {
    FloatLanes floorX, floorY;
};

class FanRenderer {
public:
    explicit FanRenderer(PixelPage& page) : page_(page) {
        constexpr float none = std::numeric_limits<float>::quiet_NaN();
        memory_ = {FloatLanes{} + none, FloatLanes{} + none};
    }

    void render(const WaveSet& waves, std::size_t slot, double degreesPerRadian) {
        x_ = waves.x[slot];
        y_ = waves.y[slot];
        wavelength_ = waves.wavelength[slot];
        const double lastArc = lastRadius(waves.size[slot]);
        if (lastArc < 1) return;
        fan_ = fanDirections(waves.angle[slot], degreesPerRadian);
        chunks_ = chunksOf(fan_);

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
    using LaneTable = std::array<std::int32_t, chunkSize>;  // a value for each direction of a chunk

    void rememberLastPointOf(double r) { rememberPointOf(r, fan_.cosine.size() - 1); }

    [[nodiscard]] bool chunkMissesTheScreen(double r, const DirectionChunk& c) const {
        return x_ - r * c.minCosine < reachLeft || x_ - r * c.maxCosine > reachRight || y_ - r * c.minSine < reachTop ||
               y_ - r * c.maxSine > reachBottom;
    }

    WIDEST_VECTORS void renderArc(double r) {
        const double ripple = std::sin(r / wavelength_);
        for (const DirectionChunk& chunk : chunks_) {
            if (chunkMissesTheScreen(r, chunk)) {
                rememberPointOf(r, chunk.last);
            } else {
                renderChunk(r, ripple, chunk);
            }
        }
    }

    // The points passed over may lie anywhere: std::floor takes any size.
    void rememberPointOf(double r, std::size_t k) {
        const float px = toSingle(x_ - r * fan_.cosine[k]), py = toSingle(y_ - r * fan_.sine[k]);
        memory_ = {FloatLanes{} + std::floor(px), FloatLanes{} + std::floor(py)};
    }

    // Pixels, floors and the skip test are exact for points within 2^22 of the screen. A point
    // farther off gets a pixel and floors at least 2^22 - 1 away too: it is not applied, and the
    // point after it, if that one lands on the screen, differs from it in floors, truly and as
    // computed, so is applied.
    [[gnu::always_inline]] void renderChunk(double r, double ripple, const DirectionChunk& chunk) {
        std::uint32_t applied = 0, nearTies = 0;
        LaneTable pixel, whole, keep;
        std::array<float, chunkSize> change;
        const double* cosine = fan_.cosine.data();
        const double* sine = fan_.sine.data();
        const double* weight16 = fan_.weight16.data();
        for (std::size_t lane = 0; chunk.first + lane <= chunk.last; lane += laneCount) {
            const std::size_t k = chunk.first + lane;
            const FloatLanes px =
                toSingleLanes(x_ - r * loadHalf(cosine + k), x_ - r * loadHalf(cosine + k + halfCount));
            const FloatLanes py = toSingleLanes(y_ - r * loadHalf(sine + k), y_ - r * loadHalf(sine + k + halfCount));
            const FloatLanes ix = nearestLanes(px), iy = nearestLanes(py);
            const FloatLanes floorX = floorFromNearest(px, ix), floorY = floorFromNearest(py, iy);
            const IntLanes moved =
                (floorX != afterLastOf(memory_.floorX, floorX)) | (floorY != afterLastOf(memory_.floorY, floorY));
            memory_ = {floorX, floorY};
            const IntLanes onScreen = (ix >= 0) & (ix < float(screenWidth)) & (iy >= 0) & (iy < float(screenHeight));
            applied |= laneBits(moved & onScreen) << lane;
            // Exact on the screen, where every term is whole and below 2^16.
            const FloatLanes index = iy * float(screenWidth) + ix;
            storeLanes(&pixel[lane], wholeToInt(onScreen ? index : FloatLanes{}));

            const FloatLanes contribution = toSingleLanes(loadHalf(weight16 + k) * ripple + 31.5,
                                                          loadHalf(weight16 + k + halfCount) * ripple + 31.5);
            // d1 = contribution - 31.5, in single precision: exact, as is the double expression, as
            // both terms are multiples of 2^-20 and d1 lies within 16 of 0 (interference/level_step.h).
            // A contribution that is not a number leaves level 0; so does one of -100.
            const FloatLanes shifted = contribution - 31.5F;
            const FloatLanes d1 = shifted == shifted ? shifted : FloatLanes{} - 100.0F;
            const LevelSteps steps = levelStepsOf(d1);
            storeLanes(&whole[lane], steps.whole);
            storeLanes(&keep[lane], steps.keep);
            storeLanes(&change[lane], d1);
            nearTies |= laneBits(steps.nearTie) << lane;
        }
        // The page is held here: through the member, every byte stored would make it read anew.
        std::uint8_t* const page = page_.data();
        const auto applyStep = [&](unsigned lane) {
            std::uint8_t& level = page[static_cast<std::size_t>(pixel[lane])];
            level = stepLevel(level, whole[lane], keep[lane]);
        };
        // A contribution near a tie is rare, so a chunk without one is applied without asking.
        if ((applied & nearTies) == 0) {
            for (; applied != 0; applied &= applied - 1) applyStep(static_cast<unsigned>(std::countr_zero(applied)));
        } else {
            for (; applied != 0; applied &= applied - 1) {
                const auto lane = static_cast<unsigned>(std::countr_zero(applied));
                if ((nearTies >> lane & 1) != 0) {
                    std::uint8_t& level = page[static_cast<std::size_t>(pixel[lane])];
                    level = static_cast<std::uint8_t>(levelAfter(level, change[lane]));
                } else {
                    applyStep(lane);
                }
            }
        }
    }

    PixelPage& page_;
    PointMemory memory_;
    double x_ = 0, y_ = 0, wavelength_ = 0;
    FanDirections fan_;
    std::vector<DirectionChunk> chunks_;
};

}  // namespace

void renderInterferencePattern(Screen& screen, const WaveSet& waves) {
    const bool cleared = screen.mode() != DisplayMode::Mode256;
    screen.selectMode(DisplayMode::Mode256);
    installPatternPalette(screen);
    const double degreesPerRadian = singleDegreesPerRadian();
    // Entering the mode from the other one leaves every pixel 0, and a fill of level 31 from (1, 1)
    // then reaches them all: on a clear page it is the same as painting the page.
    if (cleared) {
        screen.drawingPage().fill(31);
    } else {
        screen.floodFill(1, 1, 31, -1);
    }
    FanRenderer fans(screen.drawingPage());
    const std::size_t lastSlot = slotIndex(waves.waveCount);
    for (std::size_t slot = 1; slot <= lastSlot; ++slot) fans.render(waves, slot, degreesPerRadian);
}
