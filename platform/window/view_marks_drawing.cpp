/*
 * Draws the view's marks into the part of the target's pixels that the picture covers, white with
 * black, and does nothing when there are none.
 */
#include "platform/window/view_marks_drawing.h"

#include <cstddef>

void writeViewMarks(const std::vector<ViewMark>& marks, const ScaledTarget& target) {
    if (marks.empty()) return;
    const PixelRect& area = target.picture;
    // The pitch counts bytes, so whole rows are stepped over as bytes before x is added in 32-bit
    // pixels.
    auto* const areaStart = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::byte*>(target.pixels) +
                                                             static_cast<std::ptrdiff_t>(area.y) * target.pitchBytes) +
                            area.x;
    drawViewMarks(marks, {areaStart, target.pitchBytes, area.width, area.height}, opaqueColour(255, 255, 255),
                  opaqueColour(0, 0, 0));
}
