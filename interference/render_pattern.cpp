// Each wave visits radii r = 1, 2, ... up to its size and, on each arc, 427 directions from
// angle - 64 in single-precision steps of 0.3. A point is skipped when its floors equal those of
// the point before it (the previous-point memory runs across arcs and waves); otherwise the wave's
// contribution is added to the level the pixel holds.
//
// Two things keep the cost to what lands on the screen: the directions' cosines, sines and weights
// are worked out once per wave, as every arc repeats them; and an arc wholly off the screen changes
// nothing but the previous-point memory, so a run of them is passed over and the memory set to the
// last point of the run.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/angles.h"
#include "common/single.h"
#include "interference/pattern.h"

namespace {

constexpr double fanHalfWidth = 64;
constexpr double directionStep = 0.3F;
// A single stops counting whole radii here: 2^24 + 1 rounds back to 2^24.
constexpr double lastCountableRadius = 16777216.0;

struct Direction {
    double cosine, sine;
    double weight;  // t / 63
};

std::vector<Direction> fanDirections(float angle, double degreesPerRadian) {
    std::vector<Direction> directions;
    const float first = toSingle(double(angle) - fanHalfWidth);
    const float last = toSingle(double(angle) + fanHalfWidth);
    float a = first;
    for (bool more = a <= last; more; more = advanceSingle(a, directionStep) && a <= last) {
        float t = toSingle((double(a) - angle) + 63);
        if (t > 63) t = toSingle((-double(a) + angle) + 63);
        const double radians = double(a) / degreesPerRadian;
        directions.push_back({std::cos(radians), std::sin(radians), double(t) / 63});
    }
    return directions;
}

// The radius of the last arc, or 0 when the wave has none.
double lastRadius(float size) {
    if (!(size >= 1)) return 0;
    return std::min(std::floor(double(size)), lastCountableRadius);
}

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

// Radii whose arcs can reach a pixel: every point of an arc lies at distance r from the centre, and
// a point rounds onto the screen only within half a pixel of it. The margins leave room for the
// points' rounding to singles.
struct RadiusRange {
    double first, last;
};

RadiusRange radiiReachingTheScreen(double cx, double cy, double lastArc) {
    const double left = -1, right = screenWidth, top = -1, bottom = screenHeight;
    const double outsideX = std::max({left - cx, 0.0, cx - right});
    const double outsideY = std::max({top - cy, 0.0, cy - bottom});
    const double nearest = std::hypot(outsideX, outsideY);
    const double farthest = std::hypot(std::max(std::fabs(cx - left), std::fabs(cx - right)),
                                        std::max(std::fabs(cy - top), std::fabs(cy - bottom)));
    return {std::max(1.0, std::ceil(nearest - 1)), std::min(lastArc, std::floor(farthest + 1))};
}

class FanRenderer {
public:
    FanRenderer(PixelPage& page, PointMemory& memory) : page_(page), memory_(memory) {}

    void render(const WaveSet& waves, std::size_t slot, double degreesPerRadian) {
        x_ = waves.x[slot];
        y_ = waves.y[slot];
        wavelength_ = waves.wavelength[slot];
        const double lastArc = lastRadius(waves.size[slot]);
        if (lastArc < 1) return;
        directions_ = fanDirections(waves.angle[slot], degreesPerRadian);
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
    [[nodiscard]] float pointX(double r, const Direction& d) const { return toSingle(x_ - r * d.cosine); }
    [[nodiscard]] float pointY(double r, const Direction& d) const { return toSingle(y_ - r * d.sine); }

    void rememberLastPointOf(double r) {
        const Direction& d = directions_.back();
        memory_.remember(std::floor(pointX(r, d)), std::floor(pointY(r, d)));
    }

    void renderArc(double r) {
        const double ripple = std::sin(r / wavelength_);
        for (const Direction& d : directions_) {
            const float px = pointX(r, d), py = pointY(r, d);
            const float fx = std::floor(px), fy = std::floor(py);
            if (memory_.sameCell(fx, fy)) continue;
            memory_.remember(fx, fy);
            const int ix = roundHalfEven(px), iy = roundHalfEven(py);
            if (ix < 0 || ix >= screenWidth || iy < 0 || iy >= screenHeight) continue;
            std::uint8_t& pixel = page_[static_cast<std::size_t>(iy * screenWidth + ix)];
            const float contribution = toSingle((d.weight * ripple) * 16 + 31.5);
            const float d1 = toSingle(double(contribution) - 31.5);
            const float d2 = toSingle(double(pixel) - 32);
            const float level = std::clamp(toSingle((double(d2) + d1) + 31.5), 0.0F, 63.0F);
            pixel = static_cast<std::uint8_t>(roundHalfEven(level));
        }
    }

    PixelPage& page_;
    PointMemory& memory_;
    double x_ = 0, y_ = 0, wavelength_ = 0;
    std::vector<Direction> directions_;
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
