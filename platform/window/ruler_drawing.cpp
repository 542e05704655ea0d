/*
 * Draws the ruler by visiting the pixels of a box around its two ends and judging each by its
 * distance from the line and from the end dots. The ends are first mapped from picture pixels to
 * the target's pixels; one signed depth per pixel then chooses the line's colour, the rim's or no
 * change. Pixels are overwritten, not blended.
 */
#include "platform/window/ruler_drawing.h"

#include <algorithm>
#include <cmath>

#include "screen/picture.h"

namespace {

struct OutputPoint {
    double x, y;
};

// A picture pixel's centre in the target's pixels.
OutputPoint centreOf(int x, int y, const PixelRect& area) {
    return {area.x + (x + 0.5) * area.width / screenWidth, area.y + (y + 0.5) * area.height / screenHeight};
}

// Projects p onto the line through a and b and clamps to the segment, so that past an end the
// distance is to that end. When both ends coincide the length is 0, the division is skipped and
// the distance is to that one point.
double distanceToSegment(OutputPoint p, OutputPoint a, OutputPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double along =
        lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + along * dx), p.y - (a.y + along * dy));
}

}  // namespace

void drawRuler(const ScaledTarget& target, const RulerLine& ruler) {
    const PixelRect& area = target.picture;
    if (area.width <= 0 || area.height <= 0) return;
    // Widths in the target's pixels, growing with the picture so that a projector shows them.
    const double line = std::max(0.75, area.width / 960.0), rim = std::max(1.0, area.width / 640.0);
    const double dot = 3 * line;
    const OutputPoint from = centreOf(ruler.fromX, ruler.fromY, area), to = centreOf(ruler.toX, ruler.toY, area);
    // Nothing is coloured further than dot plus rim from the segment; one pixel is spare. At a
    // picture width of 1280 the line is 1.33, the rim 2 and the dot 4, so the reach is 7.
    const double reach = dot + rim + 1;
    const int left = std::max(area.x, static_cast<int>(std::floor(std::min(from.x, to.x) - reach)));
    const int right = std::min(area.x + area.width, static_cast<int>(std::ceil(std::max(from.x, to.x) + reach)));
    const int top = std::max(area.y, static_cast<int>(std::floor(std::min(from.y, to.y) - reach)));
    const int bottom = std::min(area.y + area.height, static_cast<int>(std::ceil(std::max(from.y, to.y) + reach)));
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * target.pitchBytes);
        for (int x = left; x < right; ++x) {
            const OutputPoint p{x + 0.5, y + 0.5};
            // How far inside the line or an end's dot the pixel lies: at 0 or more it is the line's.
            const double inside =
                std::max(line - distanceToSegment(p, from, to),
                         dot - std::min(std::hypot(p.x - from.x, p.y - from.y), std::hypot(p.x - to.x, p.y - to.y)));
            if (inside >= 0) {
                row[x] = rulerColour;
            } else if (inside >= -rim) {
                row[x] = rulerRimColour;
            }
        }
    }
}
