// Lines are traced from the end with the smaller x, one pixel per step along the longer span (y
// when the spans are equal). At step k the other coordinate has moved floor(k * shorter / longer
// + 3/4) pixels toward the far end. Only the steps that land on the screen are visited, so a line
// between far-off points costs no more than one across the screen.
#include <algorithm>
#include <cstdint>

#include "common/single.h"
#include "screen/screen.h"

namespace {

__extension__ typedef __int128 Wide;  // 4 * k * span overflows 64 bits for spans near 2^32

// floor(k * shorter / longer + 3/4) for k = first, first + 1, ...: the quotient of
// (4 k shorter + 3 longer) / (4 longer), carried along one step at a time as shorter <= longer.
class MinorOffset {
public:
    MinorOffset(std::int64_t first, std::int64_t shorter, std::int64_t longer)
        : increment_(Wide{4} * shorter), divisor_(Wide{4} * longer) {
        const Wide numerator = Wide{4} * first * shorter + Wide{3} * longer;
        quotient_ = static_cast<std::int64_t>(numerator / divisor_);
        remainder_ = numerator % divisor_;
    }
    [[nodiscard]] std::int64_t value() const { return quotient_; }
    void step() {
        remainder_ += increment_;
        if (remainder_ >= divisor_) {
            remainder_ -= divisor_;
            ++quotient_;
        }
    }

private:
    Wide increment_, divisor_, remainder_ = 0;
    std::int64_t quotient_ = 0;
};

// The range of steps k in 0..longer whose major coordinate start + direction * k lies in 0..extent-1.
struct StepRange {
    std::int64_t first, last;
};

StepRange stepsOnScreen(std::int64_t start, int direction, std::int64_t longer, int extent) {
    if (direction > 0) return {std::max<std::int64_t>(0, -start), std::min<std::int64_t>(longer, extent - 1 - start)};
    return {std::max<std::int64_t>(0, start - (extent - 1)), std::min<std::int64_t>(longer, start)};
}

}  // namespace

void Screen::drawLine(double x1, double y1, double x2, double y2, int colour) {
    std::int64_t ax = roundHalfEven(x1), ay = roundHalfEven(y1);
    std::int64_t bx = roundHalfEven(x2), by = roundHalfEven(y2);
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const std::int64_t spanX = bx - ax, spanY = by > ay ? by - ay : ay - by;
    const int stepY = by >= ay ? 1 : -1;
    const auto value = static_cast<std::uint8_t>(resolveColour(colour));
    const auto plot = [&](std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < screenWidth && y >= 0 && y < screenHeight) {
            pages_[0][static_cast<std::size_t>(y * screenWidth + x)] = value;
        }
    };
    if (spanX == 0 && spanY == 0) {
        plot(ax, ay);
    } else if (spanX > spanY) {
        const StepRange steps = stepsOnScreen(ax, 1, spanX, screenWidth);
        MinorOffset offset(steps.first, spanY, spanX);
        for (std::int64_t k = steps.first; k <= steps.last; ++k, offset.step()) {
            plot(ax + k, ay + stepY * offset.value());
        }
    } else {
        const StepRange steps = stepsOnScreen(ay, stepY, spanY, screenHeight);
        MinorOffset offset(steps.first, spanX, spanY);
        for (std::int64_t k = steps.first; k <= steps.last; ++k, offset.step()) {
            plot(ax + offset.value(), ay + stepY * k);
        }
    }
}
