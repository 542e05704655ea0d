#include "platform/window/guide_layout.h"

#include <algorithm>

#include "screen/picture.h"

namespace {

constexpr int glyphSize = 8;
constexpr int guideColumns = screenWidth / glyphSize;

// Picture units per picture: 240 rows for 4:3, 200 for square pixels.
int pictureUnitsHigh(bool squarePixels) {
    return squarePixels ? screenHeight : 240;
}

// The text runs across the picture, and at least 40 columns of the font wide where the output
// allows, so that a picture shrunk below the font's scale still leaves whole rows.
PixelRect textArea(PixelSize output, const PixelRect& picture, const PixelRect& strip, int fontScale, int margin) {
    const int wanted = std::max(picture.width, guideColumns * glyphSize * fontScale);
    const int width = std::min(output.width, wanted);
    const int x = std::clamp(picture.x + (picture.width - width) / 2, 0, std::max(output.width - width, 0));
    return {x, strip.y + margin, width, strip.height - margin};
}

}  // namespace

int guideStripHeight(int fontScale, int rows) {
    return (rows * glyphSize + 2 * guideStripMargin) * fontScale;
}

GuideLayout guideLayout(PixelSize output, bool squarePixels, bool fullscreen, bool guideOn, int rowsShown) {
    output.width = std::max(output.width, 1);
    output.height = std::max(output.height, 1);
    GuideLayout layout;
    if (!guideOn) {
        layout.picture = pictureRect(output, squarePixels);
        return layout;
    }
    if (!fullscreen) {
        const int byWidth = output.width / screenWidth;
        const int byHeight = output.height / (pictureUnitsHigh(squarePixels) + guideStripHeight(1));
        layout.fontScale = std::max(1, std::min(byWidth, byHeight));
        const int stripHeight = std::min(guideStripHeight(layout.fontScale), output.height - 1);
        layout.picture = pictureRect({output.width, output.height - stripHeight}, squarePixels);
        const int top = (output.height - layout.picture.height - stripHeight) / 2;
        layout.picture.y = top;
        layout.strip = {0, top + layout.picture.height, output.width, stripHeight};
    } else {
        layout.picture = pictureRect(output, squarePixels);
        layout.fontScale = std::max(1, layout.picture.width / screenWidth);
        const int stripHeight = guideStripHeight(layout.fontScale);
        const int below = output.height - layout.picture.height;
        if (below >= stripHeight) {
            layout.picture.y = std::min(layout.picture.y, below - stripHeight);
            layout.strip = {0, layout.picture.y + layout.picture.height, output.width, stripHeight};
        } else {
            const int height =
                std::min(guideStripHeight(layout.fontScale, std::max(rowsShown, 1)), layout.picture.height);
            layout.overPicture = true;
            layout.strip = {layout.picture.x, layout.picture.y + layout.picture.height - height, layout.picture.width,
                            height};
        }
    }
    const int margin = guideStripMargin * layout.fontScale;
    layout.text = layout.overPicture ? PixelRect{layout.strip.x, layout.strip.y + margin, layout.strip.width,
                                                 layout.strip.height - margin}
                                     : textArea(output, layout.picture, layout.strip, layout.fontScale, margin);
    return layout;
}

PixelSize initialGuidedWindowSize(const WindowOptions& options, bool guideOn, PixelSize room) {
    PixelSize size = initialWindowSize(options, room);
    if (!guideOn) return size;
    const auto stripFor = [](PixelSize picture) { return guideStripHeight(std::max(1, picture.width / screenWidth)); };
    // A smaller picture has a strip no taller, so the second fit leaves room for it.
    if (size.height + stripFor(size) > room.height)
        size = initialWindowSize(options, {room.width, room.height - stripFor(size)});
    size.height += stripFor(size);
    return size;
}
