/*
 * Fits the guide's text to the window and paints it as a strip of 8 x 8 glyphs enlarged by a whole
 * factor. fitGuide settles the layout and the wrapped rows together, and drawGuideStrip then
 * paints rows into a layout, leaving out what does not fit.
 */
#include "screen/sdl/guide_strip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "screen/font.h"

namespace {

constexpr int glyphSize = 8;

std::uint32_t toneColour(const ScaledTarget& target, char tone) {
    switch (static_cast<GuideTone>(tone)) {
        case GuideTone::label: return target.encode(255, 255, 85);
        case GuideTone::state: return target.encode(85, 255, 255);
        case GuideTone::action: break;
    }
    // Actions share this grey with any tone value that has no case.
    return target.encode(170, 170, 170);
}

std::uint32_t* rowAt(const ScaledTarget& target, int y) {
    // The pitch is in bytes, so the step is made on a byte pointer before the cast to pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::byte*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitchBytes);
}

void fillRect(const ScaledTarget& target, int x, int y, int width, int height, std::uint32_t colour) {
    const int left = std::max(x, 0), right = std::min(x + width, target.size.width);
    const int top = std::max(y, 0), bottom = std::min(y + height, target.size.height);
    for (int row = top; row < bottom; ++row) std::fill(rowAt(target, row) + left, rowAt(target, row) + right, colour);
}

}  // namespace

int guideColumns(const GuideLayout& layout) {
    // A text width of 320 at font scale 2 gives 320 / 16 = 20 columns.
    return std::max(1, layout.text.width / (glyphSize * layout.fontScale));
}

std::vector<GuideRow> guideRowsFor(const ScreenGuide& guide, const GuideLayout& layout) {
    return guideRows(guide, guideColumns(layout));
}

FittedGuide fitGuide(PixelSize output, bool squarePixels, bool fullscreen, bool guideOn, const ScreenGuide& guide) {
    // Wrapping needs the text width, which comes from a layout, so the first layout assumes
    // guideStripRows rows.
    FittedGuide fitted{guideLayout(output, squarePixels, fullscreen, guideOn, guideStripRows), {}};
    if (!guideOn) return fitted;
    fitted.rows = guideRowsFor(guide, fitted.layout);
    if (fitted.layout.overPicture) {
        // Over the picture the strip is laid out again for the real number of rows. The rows are
        // not wrapped again and keep the first layout's column count.
        fitted.layout = guideLayout(output, squarePixels, fullscreen, guideOn, static_cast<int>(fitted.rows.size()));
    }
    return fitted;
}

void drawGuideStrip(const ScaledTarget& target, const GuideLayout& layout, const std::vector<GuideRow>& rows) {
    const PixelRect& strip = layout.strip;
    fillRect(target, strip.x, strip.y, strip.width, strip.height, target.encode(0, 0, 0));
    const int cell = glyphSize * layout.fontScale, dot = layout.fontScale;
    // Only whole rows count: 40 pixels with a cell of 16 hold two. A negative result becomes 0
    // before the cast to an unsigned size.
    const int rowsFitting = std::max(0, (strip.y + strip.height - layout.text.y) / cell);
    const auto shown = std::min(rows.size(), static_cast<std::size_t>(rowsFitting));
    for (std::size_t r = 0; r < shown; ++r) {
        const int top = layout.text.y + static_cast<int>(r) * cell;
        const GuideRow& row = rows[r];
        for (std::size_t c = 0; c < row.text.size(); ++c) {
            const int left = layout.text.x + static_cast<int>(c) * cell;
            // A character that would cross the right edge of the text area ends its row.
            if (left + cell > layout.text.x + layout.text.width) break;
            const Glyph& glyph = glyphFor(static_cast<unsigned char>(row.text[c]));
            const std::uint32_t colour = toneColour(target, row.tones[c]);
            for (int gy = 0; gy < glyphSize; ++gy) {
                for (int gx = 0; gx < glyphSize; ++gx) {
                    // The highest bit is the leftmost pixel: a glyph byte of 0x81 sets columns 0
                    // and 7. Each set bit becomes a square of dot by dot pixels.
                    if ((glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx)) != 0) {
                        fillRect(target, left + gx * dot, top + gy * dot, dot, dot, colour);
                    }
                }
            }
        }
    }
}
