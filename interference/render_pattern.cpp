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
//
// The point before any point is known without visiting the ones before it, so the screen is drawn
// in bands of rows side by side (interference/pattern_bands.h), each passing over the arcs and
// chunks that miss its rows as it would those that miss the screen.
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "common/angles.h"
#include "interference/arc_pass.h"
#include "interference/arc_renderer.h"
#include "interference/fan_geometry.h"
#include "interference/pattern.h"
#include "interference/pattern_bands.h"
#include "interference/ripple_table.h"

namespace {

// The points of a run of arcs wait to be applied in 32 KB, within the cache.
constexpr std::size_t runRoom = 8192;

// Room for the points of one run, left as it is: the pass writes every entry it leaves.
class PendingBuffer {
public:
    explicit PendingBuffer(std::size_t room) : entries_(new std::int32_t[room]), nearTieChanges_(new float[room]) {}
    [[nodiscard]] PendingPoints& cleared() {
        points_ = {entries_.get(), nearTieChanges_.get(), 0, 0};
        return points_;
    }

private:
    std::unique_ptr<std::int32_t[]> entries_;
    std::unique_ptr<float[]> nearTieChanges_;
    PendingPoints points_{};
};

struct WaveFan {
    float angle;
    double lastArc, wavelength;
    FanDirections directions;
    std::vector<DirectionChunk> chunks;
    FanArcs arcs;  // all the radii that reach the screen
};

// The fans of the waves that have arcs, in order, and their ripples. The radii and ripples are
// worked out at once; each fan's directions when it is prepared.
class PatternFans {
public:
    explicit PatternFans(const WaveSet& waves) {
        const std::size_t lastSlot = slotIndex(waves.waveCount);
        fans_.reserve(lastSlot);
        for (std::size_t slot = 1; slot <= lastSlot; ++slot) {
            const double lastArc = lastRadius(waves.size[slot]);
            if (lastArc < 1) continue;
            WaveFan& fan = fans_.emplace_back();
            fan.angle = waves.angle[slot];
            fan.lastArc = lastArc;
            fan.wavelength = waves.wavelength[slot];
            fan.arcs.x = waves.x[slot];
            fan.arcs.y = waves.y[slot];
            fan.arcs.radii = radiiReaching(fan.arcs.x, fan.arcs.y, lastArc, reachOf(allRows));
            fan.arcs.rows = allRows;
            if (!empty(fan.arcs.radii)) {
                ripples_.include(fan.wavelength, fan.arcs.radii);
                arcCount_ += fan.arcs.radii.last - fan.arcs.radii.first + 1;
            }
        }
        ripples_.workOut();
    }

    [[nodiscard]] std::size_t count() const { return fans_.size(); }
    [[nodiscard]] double arcCount() const { return arcCount_; }

    // Touches fan n alone, so that fans may be prepared side by side.
    void prepare(std::size_t n, double degreesPerRadian) {
        WaveFan& fan = fans_[n];
        fan.directions = fanDirections(fan.angle, degreesPerRadian);
        fan.chunks = chunksOf(fan.directions);
        FanArcs& arcs = fan.arcs;
        arcs.cosine = fan.directions.cosine.data();
        arcs.sine = fan.directions.sine.data();
        arcs.weight16 = fan.directions.weight16.data();
        arcs.chunks = fan.chunks.data();
        arcs.chunkCount = fan.chunks.size();
        arcs.span = spanOf(fan.chunks);
        arcs.ripple = empty(arcs.radii) ? nullptr : ripples_.covering(fan.wavelength, arcs.radii);
    }

    // Every point of the rows, in order, applied to the page.
    void draw(PixelPage& page, ScreenRows rows, ArcPass pass) const {
        PendingBuffer pending(runRoom);
        LastPoint last{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
        for (const WaveFan& fan : fans_) {
            const std::size_t lastDirection = fan.directions.cosine.size() - 1;
            FanArcs arcs = fan.arcs;
            arcs.rows = rows;
            arcs.radii = radiiReaching(arcs.x, arcs.y, fan.lastArc, reachOf(rows));
            const double arcsPerRun =
                double(std::max<std::size_t>(1, (runRoom - pendingRoom(0, 0)) / (lastDirection + 1)));
            for (double first = arcs.radii.first; first <= arcs.radii.last; first += arcsPerRun) {
                FanArcs run = arcs;
                run.radii = {first, std::min(first + arcsPerRun - 1, arcs.radii.last)};
                run.ripple = fan.arcs.ripple + static_cast<std::size_t>(first - fan.arcs.radii.first);
                // The point before a run's first is the last of the arc before it, or of the waves before.
                PendingPoints& points = pending.cleared();
                pass(run, first > 1 ? floorsOf(arcs, first - 1, lastDirection) : last, points);
                applyPendingPoints(page, points);
            }
            last = floorsOf(arcs, fan.lastArc, lastDirection);
        }
    }

private:
    static bool empty(RadiusRange radii) { return radii.first > radii.last; }

    std::vector<WaveFan> fans_;
    RippleTables ripples_;
    double arcCount_ = 0;
};

}  // namespace

void renderInterferencePattern(Screen& screen, const WaveSet& waves) {
    renderInterferencePattern(screen, waves, widestArcPass(), 0);
}

void renderInterferencePattern(Screen& screen, const WaveSet& waves, ArcPass pass, unsigned bands) {
    const bool cleared = screen.mode() != DisplayMode::Mode256;
    screen.selectMode(DisplayMode::Mode256);
    installPatternPalette(screen);
    // Entering the mode from the other one leaves every pixel 0, and a fill of level 31 from (1, 1)
    // then reaches them all: on a clear page it is the same as painting the page.
    if (cleared) {
        screen.drawingPage().fill(31);
    } else {
        screen.floodFill(1, 1, 31, -1);
    }
    PatternFans fans(waves);
    const double degreesPerRadian = singleDegreesPerRadian();
    PixelPage& page = screen.drawingPage();
    drawInBands(
        bands == 0 ? bandsFor(fans.arcCount()) : bands, fans.count(),
        [&](std::size_t fan) { fans.prepare(fan, degreesPerRadian); },
        [&](ScreenRows rows) { fans.draw(page, rows, pass); });
}
