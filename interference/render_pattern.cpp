// Each wave visits radii r = 1, 2, ... up to its size and, on each arc, the directions of its fan.
// A point is skipped when its floors equal those of the point before it (that memory runs across
// arcs and waves); otherwise the wave's contribution is added to the level the pixel holds.
//
// The cost follows what lands on the screen: the directions are worked out once per wave, as every
// arc repeats them; an arc wholly off the screen changes nothing but the previous-point memory, so
// a run of them is passed over and the memory set to the run's last point; within an arc the same
// holds for a chunk of directions whose points all fall off the screen. The points of the other
// chunks are worked out several at a time (interference/arc_pass.h), each beside the one before
// it, which gives at once the few that change a pixel; those are applied in order, each by a whole
// step (interference/level_step.h).
#include <cmath>
#include <limits>
#include <vector>

#include "common/angles.h"
#include "interference/arc_pass.h"
#include "interference/arc_renderer.h"
#include "interference/fan_geometry.h"
#include "interference/pattern.h"
#include "interference/ripple_table.h"

namespace {

class FanRenderer {
public:
    FanRenderer(PixelPage& page, ArcPass pass) : page_(page), arcPass_(pass) {}

    void render(const WaveSet& waves, std::size_t slot, double degreesPerRadian) {
        const double lastArc = lastRadius(waves.size[slot]);
        if (lastArc < 1) return;
        directions_ = fanDirections(waves.angle[slot], degreesPerRadian);
        chunks_ = chunksOf(directions_);
        const double x = waves.x[slot], y = waves.y[slot];
        FanArcs fan{directions_.cosine.data(),
                    directions_.sine.data(),
                    directions_.weight16.data(),
                    chunks_.data(),
                    chunks_.size(),
                    x,
                    y,
                    radiiReachingTheScreen(x, y, lastArc),
                    nullptr};
        const std::size_t lastDirection = directions_.cosine.size() - 1;
        if (fan.radii.first > fan.radii.last) {
            last_ = floorsOf(fan, lastArc, lastDirection);
            return;
        }
        fan.ripple = ripples_.covering(waves.wavelength[slot], fan.radii);
        if (fan.radii.first > 1) last_ = floorsOf(fan, fan.radii.first - 1, lastDirection);
        arcPass_(page_, fan, last_);
        if (fan.radii.last < lastArc) last_ = floorsOf(fan, lastArc, lastDirection);
    }

private:
    PixelPage& page_;
    ArcPass arcPass_;
    LastPoint last_{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    FanDirections directions_;
    std::vector<DirectionChunk> chunks_;
    RippleTable ripples_;
};

}  // namespace

void renderInterferencePattern(Screen& screen, const WaveSet& waves) {
    renderInterferencePattern(screen, waves, widestArcPass());
}

void renderInterferencePattern(Screen& screen, const WaveSet& waves, ArcPass pass) {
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
    FanRenderer fans(screen.drawingPage(), pass);
    const std::size_t lastSlot = slotIndex(waves.waveCount);
    for (std::size_t slot = 1; slot <= lastSlot; ++slot) fans.render(waves, slot, degreesPerRadian);
}
