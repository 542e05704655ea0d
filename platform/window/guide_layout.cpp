#include "platform/window/guide_layout.h"

#include <algorithm>

#include "platform/window/window_drawing.h"
#include "screen/picture.h"

namespace {

constexpr int guideColumns = screenWidth / glyphSize;

// Picture units per picture: 240 rows for 4:3, 200 for square pixels.
int pictureUnitsHigh(bool squarePixels) {
    return squarePixels ? screenHeight : 240;
}

int cell(int fontScale) {
    return glyphSize * fontScale;
}

// The text runs across the picture, and at least 40 columns of the font wide where the output
// allows, so that a picture shrunk below the font's scale still leaves whole rows.
PixelRect stripText(PixelSize output, const PixelRect& picture, const PixelRect& strip, int fontScale) {
    const int margin = guideStripMargin * fontScale;
    const int wanted = std::max(picture.width, guideColumns * cell(fontScale));
    const int width = std::min(output.width, wanted);
    // When the text is wider than the picture, the halved difference is negative and moves the
    // text left, so both keep one centre: a picture 240 wide at x 200 with text 320 wide gives
    // 160. The clamp keeps it inside the output.
    const int x = std::clamp(picture.x + (picture.width - width) / 2, 0, std::max(output.width - width, 0));
    // Only the upper margin comes off. The lower one stays in the height but is less than a cell,
    // so panelRows rounds it away: 64 - 4 = 60 pixels still make 7 rows of 8.
    return {x, strip.y + margin, width, strip.height - margin};
}

PixelRect insetText(const PixelRect& area, int fontScale) {
    const int margin = guideStripMargin * fontScale;
    return {area.x + margin, area.y + margin, std::max(area.width - 2 * margin, 0),
            std::max(area.height - 2 * margin, 0)};
}

// The largest font scale, no larger than the picture's, at which both borders hold
// guideSideColumns; 0 when even the font's own size does not.
int sideFontScale(const PixelRect& picture, int leftBorder, int rightBorder) {
    const int border = std::min(leftBorder, rightBorder);
    // For a picture 640 wide with borders of 140, scale 2 leaves 124 of the 224 pixels needed and
    // fails; scale 1 leaves 132 of 112 and is taken.
    for (int scale = std::max(1, picture.width / screenWidth); scale >= 1; --scale) {
        if (border - 2 * guideStripMargin * scale >= guideSideColumns * cell(scale)) return scale;
    }
    return 0;
}

GuideLayout besideLayout(PixelSize output, const PixelRect& picture, int fontScale) {
    const PixelRect left{0, 0, picture.x, output.height};
    const int rightX = picture.x + picture.width;
    const PixelRect right{rightX, 0, output.width - rightX, output.height};
    return {picture,
            {{left,
              insetText(left, fontScale),
              {GuidePart::keys, GuidePart::history, GuidePart::windowKeys},
              true,
              guideSideRowPitch},
             {right,
              insetText(right, fontScale),
              {GuidePart::note, GuidePart::probe, GuidePart::state},
              true,
              guideSideRowPitch}},
            fontScale};
}

GuideLayout underLayout(PixelSize output, bool squarePixels) {
    const int byWidth = output.width / screenWidth;
    const int byHeight = output.height / (pictureUnitsHigh(squarePixels) + guideStripHeight(1));
    int fontScale = std::max(1, std::min(byWidth, byHeight));
    // Text at the font's own size is hard to read on a display of 640 x 480: twice that where the
    // picture above it keeps at least its own size.
    if (fontScale == 1 && byWidth >= 2 && output.height - guideStripHeight(2) >= pictureUnitsHigh(squarePixels))
        fontScale = 2;
    const int stripHeight = std::min(guideStripHeight(fontScale), output.height - 1);
    PixelRect picture = pictureRect({output.width, output.height - stripHeight}, squarePixels);
    const int top = (output.height - picture.height - stripHeight) / 2;
    picture.y = top;
    const PixelRect strip{0, top + picture.height, output.width, stripHeight};
    return {picture,
            {{strip,
              stripText(output, picture, strip, fontScale),
              {GuidePart::note, GuidePart::keys, GuidePart::history, GuidePart::probe, GuidePart::state,
               GuidePart::windowKeys}}},
            fontScale};
}

}  // namespace

int guideStripHeight(int fontScale, int rows) {
    return (rows * glyphSize + 2 * guideStripMargin) * fontScale;
}

GuideLayout guideLayout(PixelSize output, bool squarePixels, bool shown) {
    // At least one pixel each way keeps the strip's height in underLayout from going negative.
    output.width = std::max(output.width, 1);
    output.height = std::max(output.height, 1);
    const PixelRect whole = pictureRect(output, squarePixels);
    if (!shown) return {whole, {}, 1};
    const int rightBorder = output.width - whole.x - whole.width;
    if (const int scale = sideFontScale(whole, whole.x, rightBorder); scale > 0) {
        return besideLayout(output, whole, scale);
    }
    return underLayout(output, squarePixels);
}

int panelColumns(const GuidePanel& panel, int fontScale) {
    return std::max(1, panel.text.width / cell(fontScale));
}

int panelRowPitch(const GuidePanel& panel, int fontScale) {
    return panel.rowPitch * fontScale;
}

// A row's last line of font pixels need not be followed by the gap below it.
int panelRows(const GuidePanel& panel, int fontScale) {
    const int pitch = panelRowPitch(panel, fontScale);
    return std::max(0, (panel.text.height + pitch - cell(fontScale)) / pitch);
}

PixelSize initialGuidedWindowSize(const WindowOptions& options, bool guideOn, PixelSize room) {
    PixelSize size = initialWindowSize(options, room);
    if (!guideOn) return size;
    const auto stripFor = [](PixelSize picture) { return guideStripHeight(std::max(1, picture.width / screenWidth)); };
    // A smaller picture has a strip no taller, so the second fit leaves room for it.
    if (size.height + stripFor(size) > room.height)
        size = initialWindowSize(options, {room.width, room.height - stripFor(size)});
    // Until here size is the picture's alone, which stripFor relies on to find the scale.
    size.height += stripFor(size);
    return size;
}
