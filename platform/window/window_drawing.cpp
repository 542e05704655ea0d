/*
 * Paints solid rectangles straight into the target's pixels, and a glyph as one small rectangle
 * per set font pixel, so the clipping in fillRect serves both.
 */
#include "platform/window/window_drawing.h"

#include <algorithm>
#include <cstddef>

#include "screen/font.h"

void fillRect(const ScaledTarget& target, PixelRect rect, std::uint32_t colour) {
    const int left = std::max(rect.x, 0), right = std::min(rect.x + rect.width, target.size.width);
    const int top = std::max(rect.y, 0), bottom = std::min(rect.y + rect.height, target.size.height);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::byte*>(target.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * target.pitchBytes);
        // A rectangle wholly off one side leaves right below left, a range std::fill must not get.
        if (left < right) std::fill(row + left, row + right, colour);
    }
}

void drawGlyph(const ScaledTarget& target, unsigned char code, int left, int top, int scale, std::uint32_t colour) {
    const Glyph& glyph = glyphFor(code);
    for (int gy = 0; gy < glyphSize; ++gy) {
        for (int gx = 0; gx < glyphSize; ++gx) {
            // The top bit is the leftmost pixel: gx 0 tests 0x80, gx 7 tests 0x01.
            if ((glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx)) != 0) {
                fillRect(target, {left + gx * scale, top + gy * scale, scale, scale}, colour);
            }
        }
    }
}
