#include "waveview/view_marks.h"

#include <algorithm>
#include <cmath>

#include "common/single.h"
#include "screen/picture.h"

namespace {

// In output pixels, for an output this many pixels a picture column. A ring 5 columns across and
// strokes of a column: a choice, large enough to find on a projector, small beside the fringes.
struct MarkSize {
    double ring, stroke, outline, arm;
};

MarkSize markSize(int width) {
    const double column = double(width) / screenWidth;
    const double stroke = std::max(2.0, column);
    return {std::max(5.0, 5 * column), stroke, std::max(1.0, column / 2), std::max(4.0, 4 * column)};
}

// Whether the output pixel's centre, dx, dy from the mark's, lies within reach of its light part:
// squared distances, as this runs for every pixel near every mark of every frame.
bool within(const ViewMark& mark, const MarkSize& size, double reach, double dx, double dy) {
    const double half = size.stroke / 2;
    if (mark.kind == ViewMark::Kind::centre) {
        const double inner = std::max(0.0, size.ring - half - reach), outer = size.ring + half + reach;
        const double squared = dx * dx + dy * dy;
        return squared >= inner * inner && squared <= outer * outer;
    }
    // A plus: one bar across, one down, each as long as arm either way.
    const auto nearBar = [&](double along, double across) {
        const double beyond = std::max(0.0, std::abs(along) - size.arm);
        const double aside = std::max(0.0, std::abs(across) - half);
        return beyond * beyond + aside * aside <= reach * reach;
    };
    return nearBar(dx, dy) || nearBar(dy, dx);
}

int clampedIndex(double value, int limit) {
    return roundHalfEven(std::clamp(value, 0.0, double(limit)));
}

void drawMark(const ViewMark& mark, const MarkTarget& target, const MarkSize& size, double reach,
              std::uint32_t colour) {
    const double cx = mark.x * target.width / screenWidth, cy = mark.y * target.height / screenHeight;
    const double extent = std::max(size.ring, size.arm) + size.stroke / 2 + reach + 1;
    const int left = clampedIndex(std::floor(cx - extent), target.width);
    const int right = clampedIndex(std::ceil(cx + extent), target.width);
    const int top = clampedIndex(std::floor(cy - extent), target.height);
    const int bottom = clampedIndex(std::ceil(cy + extent), target.height);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::byte*>(target.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * target.pitchBytes);
        for (int x = left; x < right; ++x) {
            if (within(mark, size, reach, x + 0.5 - cx, y + 0.5 - cy)) row[x] = colour;
        }
    }
}

}  // namespace

void drawViewMarks(const std::vector<ViewMark>& marks, const MarkTarget& target, std::uint32_t light,
                   std::uint32_t dark) {
    if (target.width <= 0 || target.height <= 0) return;
    const MarkSize size = markSize(target.width);
    for (const ViewMark& mark : marks) drawMark(mark, target, size, size.outline, dark);
    for (const ViewMark& mark : marks) drawMark(mark, target, size, 0, light);
}
