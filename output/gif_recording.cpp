#include "output/gif_recording.h"

#include <algorithm>
#include <cmath>

namespace {

std::int64_t hundredthsOf(double seconds) {
    // Clamped first: a clock gone wrong must not make the conversion undefined.
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(seconds, 0.0, 1.0e12) * 100));
}

std::array<std::uint32_t, 256> colourTable(const Picture& picture) {
    std::array<std::uint32_t, 256> table{};
    for (int i = 0; i < picture.paletteSize(); ++i) {
        const Rgb6 c = picture.palette[static_cast<std::size_t>(i)];
        table[static_cast<std::size_t>(i)] =
            std::uint32_t{widenLevel(c.red)} << 16 | std::uint32_t{widenLevel(c.green)} << 8 | widenLevel(c.blue);
    }
    return table;
}

template <typename Colours>
void toColours(const Picture& picture, Colours& colours) {
    const auto table = colourTable(picture);
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = table[picture.pixels[i]];
}

}  // namespace

GifRecording::GifRecording(GifEncoder::Sink sink, int scale)
    : sink_(std::move(sink)),
      scale_(scale),
      held_(std::make_unique<StoredPicture>()),
      held24_(std::make_unique<Colours>()),
      incoming_(std::make_unique<Colours>()),
      canvas_(std::make_unique<Colours>()) {}

GifRecording::~GifRecording() = default;

void GifRecording::picture(const Picture& presented, double seconds) {
    const std::int64_t now = hundredthsOf(seconds);
    toColours(presented, *incoming_);
    if (holding_) {
        if (*incoming_ == *held24_) return;
        if (now - heldSince_ >= minimumDelayHundredths) {
            writeHeld(now);
            heldSince_ = now;
        }
    } else {
        heldSince_ = now;
        holding_ = true;
    }
    std::swap(incoming_, held24_);
    held_->take(presented);
}

void GifRecording::writeHeld(std::int64_t untilHundredths) {
    const Picture view = held_->view();
    if (!encoder_) encoder_ = std::make_unique<GifEncoder>(sink_, scale_, gifColours(view));
    int left = screenWidth, right = -1, top = screenHeight, bottom = -1;
    if (framesWritten_ == 0) {
        left = top = 0;
        right = screenWidth - 1;
        bottom = screenHeight - 1;
    } else {
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * screenWidth + x);
                if ((*held24_)[i] == (*canvas_)[i]) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // Back to what was written before: a frame of one unchanged pixel still carries the delay.
        if (right < 0) left = right = top = bottom = 0;
    }
    const auto delay = static_cast<int>(std::clamp<std::int64_t>(untilHundredths - heldSince_, 1, 65535));
    encoder_->writeFrame(view, {left, top, right - left + 1, bottom - top + 1}, delay);
    *canvas_ = *held24_;
    ++framesWritten_;
}

// The last picture stays at least a second before the GIF begins again, so that where it ended
// shows, even when the program ended as soon as it was drawn (a key at the closing title).
void GifRecording::finish(double seconds) {
    constexpr std::int64_t shortestLastFrame = 100;
    if (holding_) writeHeld(std::max(hundredthsOf(seconds), heldSince_ + shortestLastFrame));
    holding_ = false;
    if (encoder_) encoder_->finish();
}
