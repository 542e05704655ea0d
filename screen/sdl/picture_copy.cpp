/*
 * Scales the stored picture into a 32-bit buffer. Palette colours and source columns are worked
 * out once, so the row loop needs only table lookups, fills and copies.
 */
#include "screen/sdl/picture_copy.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

// Most output rows repeat the row above them, so each picture row is scaled once and copied.
void PictureCopy::writeScaled(const ScaledTarget& target) const {
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb6 level = palette[i];
        colours[i] = target.encode(widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue));
    }
    const std::uint32_t black = target.encode(0, 0, 0);
    // Sixteen colours have four bit planes: higher bits of an index cannot show.
    const std::uint8_t indexMask = mode == DisplayMode::Mode256 ? 0xFF : 0x0F;
    const PixelRect& area = target.picture;
    std::vector<int> sourceColumn(static_cast<std::size_t>(area.width));
    // Multiplying before dividing keeps the integer ratio exact: at width 640, x = 3 gives 3 * 320
    // / 640 = 1.
    for (int x = 0; x < area.width; ++x) sourceColumn[static_cast<std::size_t>(x)] = x * screenWidth / area.width;

    auto* const base = static_cast<std::byte*>(target.pixels);
    const auto rowWords = static_cast<std::size_t>(target.size.width);
    const std::uint32_t* lastRow = nullptr;
    int lastSourceRow = -1;
    for (int y = 0; y < target.size.height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target.pitchBytes);
        const int inside = y - area.y;
        if (inside < 0 || inside >= area.height) {
            // Fills only the visible width; bytes between it and the pitch are left alone.
            std::fill(out, out + rowWords, black);
            continue;
        }
        const int sourceRow = inside * screenHeight / area.height;
        // Source rows are never negative, so the initial -1 cannot match and lastRow is set before
        // it is first copied. At height 400, inside rows 0 and 1 both map to source row 0.
        if (sourceRow == lastSourceRow) {
            // The copy spans the full width, side margins included.
            std::memcpy(out, lastRow, rowWords * sizeof *out);
            continue;
        }
        std::fill(out, out + area.x, black);
        const std::uint8_t* in = pixels.data() + sourceRow * screenWidth;
        for (int x = 0; x < area.width; ++x) out[area.x + x] = colours[in[sourceColumn[static_cast<std::size_t>(x)]] & indexMask];
        std::fill(out + area.x + area.width, out + rowWords, black);
        lastSourceRow = sourceRow;
        lastRow = out;
    }
}
