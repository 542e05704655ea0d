#include "output/gif_recording.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

std::int64_t gifHundredths(double seconds) {
    // Clamped first: a clock gone wrong must not make the conversion undefined.
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(seconds, 0.0, 1.0e12) * 100));
}

namespace {

// The changed rectangle is found by whole rows: a row whose pixels and colours are those of the
// row before is passed over at once, and the others are looked at from either end only up to
// their first change.
class Comparison {
public:
    Comparison(const GifRecording::Shown& a, const GifRecording::Shown& b)
        : a_(a), b_(b), sameColours_(a.colours == b.colours) {}

    // The first and last columns of row y that look different, or first > last.
    [[nodiscard]] std::pair<int, int> changedColumns(int y) const {
        const std::size_t row = static_cast<std::size_t>(y * screenWidth);
        if (sameColours_ &&
            std::memcmp(&a_.picture.pixels[row], &b_.picture.pixels[row], std::size_t{screenWidth}) == 0) {
            return {screenWidth, -1};
        }
        int first = 0;
        for (; first < screenWidth; ++first) {
            if (sameColours_) first = nextDifferentIndex(row, first);
            if (first == screenWidth || !looksSame(row, first)) break;
        }
        if (first == screenWidth) return {screenWidth, -1};
        int last = screenWidth - 1;
        for (;; --last) {
            if (sameColours_) last = previousDifferentIndex(row, last);
            if (!looksSame(row, last)) break;
        }
        return {first, last};
    }

    // The box around every pixel that looks different; empty (width 0) when none does.
    [[nodiscard]] GifRectangle changedRectangle() const {
        int top = 0;
        while (top + rowsAtOnce <= screenHeight && sameIndices(top, rowsAtOnce)) top += rowsAtOnce;
        if (top == screenHeight) return {};
        auto [left, right] = changedColumns(top);
        while (left > right && ++top < screenHeight) std::tie(left, right) = changedColumns(top);
        if (top == screenHeight) return {};
        int bottom = screenHeight - 1;
        while (bottom - rowsAtOnce >= top && sameIndices(bottom - rowsAtOnce + 1, rowsAtOnce)) bottom -= rowsAtOnce;
        auto [lastLeft, lastRight] = changedColumns(bottom);
        while (lastLeft > lastRight) std::tie(lastLeft, lastRight) = changedColumns(--bottom);
        left = std::min(left, lastLeft);
        right = std::max(right, lastRight);
        for (int y = top + 1; y < bottom; ++y) {
            if (sameColours_) {
                // Only a change outside the columns found so far widens the box.
                const std::size_t row = static_cast<std::size_t>(y * screenWidth);
                if (left > 0 && !sameIndices(row, 0, left)) {
                    for (int x = nextDifferentIndex(row, 0); x < left; x = nextDifferentIndex(row, x + 1)) {
                        if (!looksSame(row, x)) left = x;
                    }
                }
                if (right < screenWidth - 1 && !sameIndices(row, right + 1, screenWidth - 1 - right)) {
                    for (int x = previousDifferentIndex(row, screenWidth - 1); x > right;
                         x = previousDifferentIndex(row, x - 1)) {
                        if (!looksSame(row, x)) right = x;
                    }
                }
                continue;
            }
            const auto [rowLeft, rowRight] = changedColumns(y);
            left = std::min(left, rowLeft);
            right = std::max(right, rowRight);
        }
        return {left, top, right - left + 1, bottom - top + 1};
    }

private:
    // Rows that hold the same indices in both pictures are passed over this many at a time.
    static constexpr int rowsAtOnce = 8;

    // Whether `count` rows from row `first` on hold the same indices in both pictures, where both
    // palettes are the same.
    [[nodiscard]] bool sameIndices(int first, int count) const {
        return sameColours_ && sameIndices(static_cast<std::size_t>(first * screenWidth), 0, count * screenWidth);
    }
    // Whether `count` pixels from column x of the row that starts at `row` hold the same indices.
    [[nodiscard]] bool sameIndices(std::size_t row, int x, int count) const {
        const std::size_t at = row + static_cast<std::size_t>(x);
        return std::memcmp(&a_.picture.pixels[at], &b_.picture.pixels[at], static_cast<std::size_t>(count)) == 0;
    }

    // Where both palettes are the same, pixels of equal index look the same, and those are passed
    // over eight at a time: the first column from x on, or the last up to x, whose indices differ.
    [[nodiscard]] int nextDifferentIndex(std::size_t row, int x) const {
        for (; x + 8 <= screenWidth; x += 8) {
            const std::uint64_t differ = indexWord(a_, row, x) ^ indexWord(b_, row, x);
            if (differ != 0) return x + firstByte(differ);
        }
        while (x < screenWidth && index(a_, row, x) == index(b_, row, x)) ++x;
        return x;
    }
    [[nodiscard]] int previousDifferentIndex(std::size_t row, int x) const {
        for (; x >= 7; x -= 8) {
            const std::uint64_t differ = indexWord(a_, row, x - 7) ^ indexWord(b_, row, x - 7);
            if (differ != 0) return x - 7 + lastByte(differ);
        }
        while (x >= 0 && index(a_, row, x) == index(b_, row, x)) --x;
        return x;
    }

    // Eight indices from column x on, as they lie in memory.
    [[nodiscard]] static std::uint64_t indexWord(const GifRecording::Shown& shown, std::size_t row, int x) {
        std::uint64_t word = 0;
        std::memcpy(&word, &shown.picture.pixels[row + static_cast<std::size_t>(x)], sizeof word);
        return word;
    }
    // The first and last of a word's bytes, in memory order, that are not 0.
    [[nodiscard]] static int firstByte(std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) return std::countr_zero(word) / 8;
        return std::countl_zero(word) / 8;
    }
    [[nodiscard]] static int lastByte(std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) return (63 - std::countl_zero(word)) / 8;
        return (63 - std::countr_zero(word)) / 8;
    }
    [[nodiscard]] static std::uint8_t index(const GifRecording::Shown& shown, std::size_t row, int x) {
        return shown.picture.pixels[row + static_cast<std::size_t>(x)];
    }

    [[nodiscard]] bool looksSame(std::size_t row, int x) const {
        const std::size_t i = row + static_cast<std::size_t>(x);
        return a_.colours[a_.picture.pixels[i]] == b_.colours[b_.picture.pixels[i]];
    }

    const GifRecording::Shown& a_;
    const GifRecording::Shown& b_;
    bool sameColours_;
};

}  // namespace

void GifRecording::Shown::take(const Picture& presented) {
    picture.take(presented);
    colours.fill(0);
    for (int i = 0; i < presented.paletteSize(); ++i) {
        const Rgb6 c = presented.palette[static_cast<std::size_t>(i)];
        colours[static_cast<std::size_t>(i)] =
            std::uint32_t{widenLevel(c.red)} << 16 | std::uint32_t{widenLevel(c.green)} << 8 | widenLevel(c.blue);
    }
}

GifRecording::GifRecording(GifEncoder::Sink sink, int scale)
    : writer_(std::move(sink), scale),
      held_(std::make_unique<Shown>()),
      incoming_(std::make_unique<Shown>()),
      canvas_(std::make_unique<Shown>()) {}

GifRecording::~GifRecording() = default;

void GifRecording::picture(const Picture& presented, double seconds) {
    const std::int64_t now = gifHundredths(seconds);
    if (holding_) {
        if (held_->picture.matches(presented)) return;
        incoming_->take(presented);
        const GifRectangle change = Comparison(*incoming_, *held_).changedRectangle();
        if (change.width == 0) return;
        if (now - heldSince_ >= minimumDelayHundredths) {
            writeHeld(now);
            heldSince_ = now;
            // The held picture just written is the canvas the incoming one will be written over.
            heldChange_ = change;
        } else {
            heldChange_.reset();
        }
    } else {
        incoming_->take(presented);
        heldSince_ = now;
        holding_ = true;
    }
    std::swap(incoming_, held_);
}

void GifRecording::writeHeld(std::int64_t untilHundredths) {
    GifRectangle changed{0, 0, screenWidth, screenHeight};
    if (framesWritten_ > 0) {
        changed = heldChange_ ? *heldChange_ : Comparison(*held_, *canvas_).changedRectangle();
        // Back to what was written before: a frame of one unchanged pixel still carries the delay.
        if (changed.width == 0) changed = {0, 0, 1, 1};
    }
    const auto delay = static_cast<int>(std::clamp<std::int64_t>(untilHundredths - heldSince_, 1, 65535));
    writer_.write(held_->picture.view(), changed, delay);
    // The held picture is what the frames show now; the caller takes the next one as held.
    std::swap(canvas_, held_);
    ++framesWritten_;
}

// The last picture stays at least a second before the GIF begins again, so that where it ended
// shows, even when the program ended as soon as it was drawn (a key at the closing title).
void GifRecording::finish(double seconds) {
    if (holding_) writeHeld(std::max(gifHundredths(seconds), heldSince_ + shortestLastFrameHundredths));
    holding_ = false;
    writer_.finish();
}
