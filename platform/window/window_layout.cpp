/*
 * Sizes and centres the picture in whole output pixels, by integer arithmetic, both for the
 * window's first size and for its place within a given output.
 */
#include "platform/window/window_layout.h"

#include <algorithm>

#include "screen/picture.h"

namespace {

// A 4:3 picture is 240 units tall for 320 wide: each of the 200 rows is 1.2 units tall.
constexpr int stretchedHeight = 240;

// The largest rectangle of proportions across:down that fits, centred; sizes rounded to nearest.
PixelRect fitProportions(PixelSize output, int across, int down) {
    PixelRect rect;
    // Cross-multiplied to compare shapes without division. For 1920 x 1080 and 320:240, 460800 >
    // 345600, so the height limits: the width is 691440 / 480 = 1440 and x is 240.
    if (output.width * down > output.height * across) {
        rect.height = output.height;
        rect.width = (output.height * across * 2 + down) / (down * 2);
    } else {
        rect.width = output.width;
        rect.height = (output.width * down * 2 + across) / (across * 2);
    }
    rect.x = (output.width - rect.width) / 2;
    rect.y = (output.height - rect.height) / 2;
    return rect;
}

}  // namespace

PixelSize initialWindowSize(const WindowOptions& options, PixelSize room) {
    const int down = options.squarePixels ? screenHeight : stretchedHeight;
    const int scale = std::max(options.scale, 1);
    const PixelSize wanted{scale * screenWidth, scale * down};
    if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
    const PixelRect fitted = fitProportions(room, screenWidth, down);
    // Too little room gives the smallest size, even though that exceeds the room.
    if (fitted.width < screenWidth || fitted.height < down) return {screenWidth, down};
    return {fitted.width, fitted.height};
}

PixelRect pictureRect(PixelSize output, bool squarePixels) {
    // An output of no size counts as one pixel, which keeps the rectangle from being empty.
    output.width = std::max(output.width, 1);
    output.height = std::max(output.height, 1);
    if (!squarePixels) return fitProportions(output, screenWidth, stretchedHeight);
    // The tighter axis sets the scale: 1920 x 1080 allows 6 across and 5 down, so 1600 x 1000 at
    // 160, 40.
    const int scale = std::min(output.width / screenWidth, output.height / screenHeight);
    if (scale < 1) return fitProportions(output, screenWidth, screenHeight);
    const int width = scale * screenWidth;
    const int height = scale * screenHeight;
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}
