#include "platform/window/guide_strip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/window/window_drawing.h"

namespace {

std::uint32_t toneColour(char tone) {
    switch (static_cast<GuideTone>(tone)) {
        case GuideTone::label:
            return opaqueColour(255, 255, 85);
        case GuideTone::state:
            return opaqueColour(85, 255, 255);
        case GuideTone::probe:
            return opaqueColour(255, 255, 255);
        case GuideTone::action:
            break;
    }
    return opaqueColour(170, 170, 170);
}

}  // namespace

int guideColumns(const GuideLayout& layout) {
    return std::max(1, layout.text.width / (glyphSize * layout.fontScale));
}

std::vector<GuideRow> guideRowsFor(const ScreenGuide& guide, const GuideLayout& layout, const std::string& probe) {
    return guideRows(guide, guideColumns(layout), probe);
}

FittedGuide fitGuide(PixelSize output, bool squarePixels, bool fullscreen, bool guideOn, const ScreenGuide& guide,
                     const std::string& probe) {
    FittedGuide fitted{guideLayout(output, squarePixels, fullscreen, guideOn, guideStripRows), {}};
    if (!guideOn) return fitted;
    fitted.rows = guideRowsFor(guide, fitted.layout, probe);
    if (fitted.layout.overPicture) {
        fitted.layout = guideLayout(output, squarePixels, fullscreen, guideOn, static_cast<int>(fitted.rows.size()));
    }
    return fitted;
}

namespace {

std::size_t rowsShown(const GuideLayout& layout, const std::vector<GuideRow>& rows) {
    const int cell = glyphSize * layout.fontScale;
    const int rowsFitting = std::max(0, (layout.strip.y + layout.strip.height - layout.text.y) / cell);
    return std::min(rows.size(), static_cast<std::size_t>(rowsFitting));
}

}  // namespace

std::optional<std::size_t> guideKeyAt(const FittedGuide& guide, int x, int y) {
    const GuideLayout& layout = guide.layout;
    const int cell = glyphSize * layout.fontScale;
    if (x < layout.text.x || y < layout.text.y || x >= layout.text.x + layout.text.width) return std::nullopt;
    const auto row = static_cast<std::size_t>((y - layout.text.y) / cell);
    const auto column = static_cast<std::size_t>((x - layout.text.x) / cell);
    if (row >= rowsShown(layout, guide.rows)) return std::nullopt;
    const std::vector<int>& keys = guide.rows[row].keys;
    if (column >= keys.size() || keys[column] < 0) return std::nullopt;
    return static_cast<std::size_t>(keys[column]);
}

void drawGuideStrip(const ScaledTarget& target, const GuideLayout& layout, const std::vector<GuideRow>& rows) {
    const PixelRect& strip = layout.strip;
    fillRect(target, strip, opaqueColour(0, 0, 0));
    const int cell = glyphSize * layout.fontScale, dot = layout.fontScale;
    const std::size_t shown = rowsShown(layout, rows);
    for (std::size_t r = 0; r < shown; ++r) {
        const int top = layout.text.y + static_cast<int>(r) * cell;
        const GuideRow& row = rows[r];
        for (std::size_t c = 0; c < row.text.size(); ++c) {
            const int left = layout.text.x + static_cast<int>(c) * cell;
            if (left + cell > layout.text.x + layout.text.width) break;
            drawGlyph(target, static_cast<unsigned char>(row.text[c]), left, top, dot, toneColour(row.tones[c]));
        }
    }
}
