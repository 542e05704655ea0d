/*
 * Draws a short-lived text note as a black band along the bottom of a scaled picture. show()
 * stores the lines and an end time, drawOver() paints them on each call while the end time is set,
 * and expire() drops both. Drawing alone never checks the clock, so a note stays until expire() is
 * called with a late enough time.
 */
#include "screen/sdl/window_note.h"

#include <algorithm>
#include <cstddef>

#include "screen/font.h"
#include "screen/key_vocabulary.h"

namespace {

constexpr int glyphSize = 8;
constexpr int largestFactor = 3;
constexpr std::uint32_t ink = 0xFFFFFFFFu, band = 0xFF000000u;

void fillRect(const ScaledTarget& target, PixelRect rect, std::uint32_t colour) {
    const int right = std::min(rect.x + rect.width, target.size.width);
    const int bottom = std::min(rect.y + rect.height, target.size.height);
    for (int y = std::max(rect.y, 0); y < bottom; ++y) {
        // The pitch is in bytes and may exceed width times four, so the row is found by byte
        // arithmetic before pixels are addressed.
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::byte*>(target.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * target.pitchBytes);
        std::fill(row + std::max(rect.x, 0), row + std::max(right, 0), colour);
    }
}

void drawText(const ScaledTarget& target, const std::string& text, int left, int top, int factor) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphFor(static_cast<unsigned char>(text[i]));
        const int x0 = left + static_cast<int>(i) * glyphSize * factor;
        for (int gy = 0; gy < glyphSize; ++gy) {
            for (int gx = 0; gx < glyphSize; ++gx) {
                // Bit 7 is the leftmost pixel of a glyph row.
                if ((glyph[static_cast<std::size_t>(gy)] >> (7 - gx) & 1) == 0) continue;
                fillRect(target, {x0 + gx * factor, top + gy * factor, factor, factor}, ink);
            }
        }
    }
}

}  // namespace

void WindowNote::show(const std::vector<std::string>& lines, Clock::time_point until) {
    lines_.clear();
    // Converted once here, so that each byte is one glyph and size() counts character cells in
    // drawOver().
    for (const std::string& line : lines) lines_.push_back(utf8ToCodePage437(line));
    endsAt_ = until;
}

// True just once per note, on the first call at or after its end.
bool WindowNote::expire(Clock::time_point now) {
    if (!endsAt_ || now < *endsAt_) return false;
    endsAt_.reset();
    lines_.clear();
    return true;
}

void WindowNote::drawOver(const ScaledTarget& target) const {
    if (!endsAt_ || lines_.empty()) return;
    std::size_t longest = 0;
    for (const std::string& line : lines_) longest = std::max(longest, line.size());
    // The largest factor at which the longest line and a one-cell margin on each side fit: on a
    // target 960 wide, 38 characters need 40 * 8 * 3 = 960 and keep factor 3, while 39 need 984
    // and drop to 2.
    int factor = largestFactor;
    const auto widthAt = [&](int f) { return static_cast<int>(longest + 2) * glyphSize * f; };
    while (factor > 1 && widthAt(factor) > target.size.width) --factor;
    const int cell = glyphSize * factor;
    const auto fitting = static_cast<std::size_t>(std::max(target.size.width / cell - 2, 1));
    // Half a cell separates lines and pads the band: at factor 3, two lines take 2 * 36 + 12 = 84
    // pixels.
    const int lineHeight = cell + cell / 2;
    const int height = static_cast<int>(lines_.size()) * lineHeight + cell / 2;
    const int top = target.size.height - height;
    fillRect(target, {0, top, target.size.width, height}, band);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string line = lines_[i];
        // The end of a long line is kept: with room for 10, a line of 15 becomes three dots and
        // its last 7 characters.
        if (line.size() > fitting) line = "..." + line.substr(line.size() - fitting + std::min<std::size_t>(3, fitting));
        drawText(target, line, cell, top + cell / 2 + static_cast<int>(i) * lineHeight, factor);
    }
}
