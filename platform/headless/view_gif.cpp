#include "platform/headless/view_gif.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "output/gif_recording.h"
#include "waveview/view_picture.h"

namespace {

constexpr int largestWidth = 640, largestHeight = 480;
constexpr std::int64_t movingFrameHundredths = 4;  // 25 frames a second
constexpr std::int64_t longestDelay = 65535;

// A GIF's colour table holds a power of two entries; those past the palette's stay black.
std::vector<GifColour> tableOf(const std::vector<Rgb6>& palette) {
    std::vector<GifColour> colours(std::max<std::size_t>(2, std::bit_ceil(palette.size())));
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {widenLevel(palette[i].red), widenLevel(palette[i].green), widenLevel(palette[i].blue)};
    return colours;
}

}  // namespace

std::pair<int, int> viewGifSize(const ViewShots& shots) {
    const double scale =
        std::min({1.0, double(largestWidth) / double(shots.width), double(largestHeight) / double(shots.height)});
    const auto side = [scale](int size, int largest) {
        return std::clamp(static_cast<int>(std::nearbyint(double(size) * scale)), 1, largest);
    };
    return {side(shots.width, largestWidth), side(shots.height, largestHeight)};
}

ViewGifFile::ViewGifFile(const std::string& path, const ViewShots& shots) : shots_(shots), file_(path) {
    std::tie(width_, height_) = viewGifSize(shots);
}

ViewGifFile::~ViewGifFile() = default;

void ViewGifFile::picture(const Picture& presented, const std::optional<GuideWaveSet>& waves, double seconds) {
    const std::int64_t now = gifHundredths(seconds);
    if (waves && !viewStarted_) viewStarted_ = now;
    if (holding_) {
        if (heldWaves_ == waves && held_.matches(presented)) return;
        // A picture shown for less than viewers show is folded into the next one.
        if (now - heldSince_ >= minimumDelayHundredths) {
            writeHeld(now);
            heldSince_ = now;
        }
    } else {
        heldSince_ = now;
        holding_ = true;
    }
    held_.take(presented);
    heldWaves_ = waves;
}

void ViewGifFile::finish(double seconds) {
    if (holding_) writeHeld(std::max(gifHundredths(seconds), heldSince_ + shortestLastFrameHundredths));
    holding_ = false;
    writePending();
    try {
        encoder(std::vector<GifColour>(2)).finish();
    } catch (const GifWriteError&) {
        file_.failWrite();
    }
    file_.commit();
}

void ViewGifFile::writeHeld(std::int64_t until) {
    const bool moves = heldWaves_ && shots_.style.look == WaveLook::moving;
    for (std::int64_t start = heldSince_; start < until;) {
        const std::int64_t end = moves ? std::min(start + movingFrameHundredths, until) : until;
        makeFrame(start, next_);
        if (pendingDelay_ == 0 || next_ != pending_ || pendingDelay_ + (end - start) > longestDelay) {
            writePending();
            std::swap(pending_, next_);
        }
        pendingDelay_ += static_cast<int>(std::min(end - start, longestDelay));
        start = end;
    }
}

void ViewGifFile::makeFrame(std::int64_t hundredths, Frame& frame) {
    const Picture picture = held_.view();
    if (!heldWaves_) {
        enlargePicture(picture, width_, height_, frame.indices);
        const auto palette = picture.palette.begin();
        frame.colours = tableOf({palette, palette + picture.paletteSize()});
        return;
    }
    const double seconds = shots_.seconds + double(std::max<std::int64_t>(0, hundredths - *viewStarted_)) / 100.0;
    renderWaveView(heldWaves_->waves, shots_.style, seconds, width_, height_, view_);
    composeViewPicture(view_, picture, heldWaves_->place, frame.indices);
    frame.colours = tableOf(viewPicturePalette(shots_.style.look, picture, heldWaves_->place));
}

void ViewGifFile::writePending() {
    if (pendingDelay_ == 0) return;
    try {
        encoder(pending_.colours)
            .writeFrame(pending_.indices, width_, pending_.colours, {0, 0, width_, height_}, pendingDelay_);
    } catch (const GifWriteError&) {
        file_.failWrite();
    }
    pendingDelay_ = 0;
}

GifEncoder& ViewGifFile::encoder(const std::vector<GifColour>& firstColours) {
    if (!encoder_) {
        encoder_ = std::make_unique<GifEncoder>(
            [this](std::span<const std::uint8_t> bytes) { return file_.write(bytes); }, width_, height_, firstColours);
    }
    return *encoder_;
}
