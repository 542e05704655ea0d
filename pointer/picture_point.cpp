/*
 * Maps a place in a backend's units to picture pixels, with (-1, -1) standing for no place:
 * onPicture refuses it, and pixelUnder then gives nothing.
 */
#include "pointer/picture_point.h"

#include <algorithm>
#include <cmath>

#include "screen/picture.h"

namespace {

// The last place inside a pixel of the last row or column.
constexpr double justInside = 1e-6;

}  // namespace

PicturePoint pointOnPicture(double x, double y, const PictureRect& picture) {
    if (!(picture.width > 0) || !(picture.height > 0)) return {-1, -1};
    // With a picture 960 wide at x = 100, a pointer at 580 gives 480 * 320 / 960 = 160.
    return {(x - picture.x) * screenWidth / picture.width, (y - picture.y) * screenHeight / picture.height};
}

bool onPicture(PicturePoint point) {
    return point.x >= 0 && point.x < screenWidth && point.y >= 0 && point.y < screenHeight;
}

PicturePoint clampedToPicture(PicturePoint point) {
    // NaN is caught first because std::clamp would pass it through; the upper bound stays below
    // size so that onPicture accepts the result.
    const auto clamp = [](double v, int size) { return std::isnan(v) ? 0 : std::clamp(v, 0.0, size - justInside); };
    return {clamp(point.x, screenWidth), clamp(point.y, screenHeight)};
}

std::optional<PicturePixel> pixelUnder(PicturePoint point) {
    if (!onPicture(point)) return std::nullopt;
    return PicturePixel{static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y))};
}
