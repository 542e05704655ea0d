/*
 * Records pictures, with or without a wave view, as a GIF of whole-canvas frames. picture() holds
 * the latest one until something different comes, then pushes a copy with its time span to jobs_,
 * which runs writeHeld. That cuts the span into frames, renders them and joins equal neighbours
 * into one longer delay. finish() comes last, as it drains the jobs before writing the frame still
 * pending.
 */
#include "output/view_gif_file.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "output/gif_recording.h"
#include "waveview/view_picture.h"

namespace {

constexpr int largestWidth = 640, largestHeight = 480;
constexpr std::int64_t shortestFrameHundredths = 4;  // 25 frames a second
constexpr std::int64_t handOverHundredths = 8 * shortestFrameHundredths;
// The most that a GIF frame's 16-bit delay field can hold.
constexpr std::int64_t longestDelay = 65535;

// A GIF's colour table holds a power of two entries; those past the palette's stay black.
std::vector<GifColour> tableOf(const std::vector<Rgb6>& palette) {
    // For example 5 colours give 8 entries and 16 stay 16; an empty palette still gives 2.
    std::vector<GifColour> colours(std::max<std::size_t>(2, std::bit_ceil(palette.size())));
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {widenLevel(palette[i].red), widenLevel(palette[i].green), widenLevel(palette[i].blue)};
    return colours;
}

}  // namespace

std::pair<int, int> viewGifSize(int width, int height) {
    // One factor for both sides keeps the proportions, and 1.0 stops small views being enlarged:
    // 1280 by 720 is scaled by 0.5 to 640 by 360. The clamp below keeps a very thin side at 1
    // pixel.
    const double scale = std::min({1.0, double(largestWidth) / double(width), double(largestHeight) / double(height)});
    const auto side = [scale](int size, int largest) {
        return std::clamp(static_cast<int>(std::nearbyint(double(size) * scale)), 1, largest);
    };
    return {side(width, largestWidth), side(height, largestHeight)};
}

ViewGifFile::ViewGifFile(const std::string& path, int width, int height)
    : width_(width), height_(height), file_(path), jobs_([this](Held& held) { writeHeld(held); }) {}

ViewGifFile::~ViewGifFile() = default;

void ViewGifFile::picture(const Picture& presented, const std::optional<ViewGifMoment>& view, double seconds) {
    const std::int64_t now = gifHundredths(seconds);
    if (holding_) {
        const bool sameView = held_.view.has_value() == view.has_value() && (!view || held_.view->sameView(*view));
        if (sameView && held_.picture.matches(presented)) {
            if (held_.view && held_.view->running && now - held_.since >= handOverHundredths) {
                // Only whole frames are handed over, and the rest stays held: from 100 to 135
                // makes 8 frames, up to 132, and 3 hundredths remain.
                const std::int64_t frames = (now - held_.since) / shortestFrameHundredths;
                pushHeld(held_.since + frames * shortestFrameHundredths);
                held_.since = held_.until;
            }
            return;
        }
        // A picture shown for less than a frame of the moving view is folded into the next one.
        if (now - held_.since >= shortestFrameHundredths) {
            pushHeld(now);
            // Left alone when the held picture was too short, so its successor inherits that time
            // and no delay is lost.
            held_.since = now;
        }
    } else {
        held_.since = now;
        holding_ = true;
    }
    held_.picture.take(presented);
    held_.view = view;
    // The moment that view.seconds belongs to. It can differ from since, which is earlier after a
    // fold and later after a partial hand-over.
    held_.came = now;
}

void ViewGifFile::pushHeld(std::int64_t until) {
    held_.until = until;
    try {
        // Copied, not moved: picture() goes on using held_. A write error on the job thread is
        // thrown again here at a later push, or in finish().
        jobs_.push([this](Held& job) { job = held_; });
    } catch (const GifWriteError&) {
        file_.failWrite();
    }
}

void ViewGifFile::finish(double seconds) {
    // Counted from came, so the last picture gets its full second even if it inherited time from a
    // folded one.
    if (holding_) pushHeld(std::max(gifHundredths(seconds), held_.came + shortestLastFrameHundredths));
    holding_ = false;
    try {
        // Once this returns no job is running, so pending_ and encoder_ can be used from this
        // thread.
        jobs_.finish();
        writePending();
        // The two colours matter only if no frame was ever written, when the encoder is made here.
        encoder(std::vector<GifColour>(2)).finish();
    } catch (const GifWriteError&) {
        file_.failWrite();
    }
    file_.commit();
}

// The moving view's frames are cut every 25th of a second from the picture's start; the last takes
// what is left, so that none is shorter.
void ViewGifFile::writeHeld(const Held& held) {
    const bool moves = held.view && held.view->running;
    for (std::int64_t start = held.since; start < held.until;) {
        std::int64_t end = held.until;
        // A running span from 0 to 11 gives frames of 4 and 7, as the 7 left is less than two
        // frames.
        if (moves && held.until - start >= 2 * shortestFrameHundredths) end = start + shortestFrameHundredths;
        makeFrame(held, start, next_);
        // A frame equal to the pending one only lengthens its delay, unless the sum would pass the
        // limit. The swap then keeps the new frame as pending and leaves the old buffers for
        // makeFrame to fill again.
        if (pendingDelay_ == 0 || next_ != pending_ || pendingDelay_ + (end - start) > longestDelay) {
            writePending();
            std::swap(pending_, next_);
        }
        pendingDelay_ += static_cast<int>(std::min(end - start, longestDelay));
        start = end;
    }
}

void ViewGifFile::makeFrame(const Held& held, std::int64_t hundredths, Frame& frame) {
    const Picture picture = held.picture.view();
    if (!held.view) {
        enlargePicture(picture, width_, height_, frame.indices);
        const auto palette = picture.palette.begin();
        frame.colours = tableOf({palette, palette + picture.paletteSize()});
        return;
    }
    const ViewGifMoment& view = *held.view;
    // A view at 3.0 seconds that came at 200 is drawn at 3.08 for a frame starting at 208; a
    // stopped view keeps its own time.
    const double seconds = view.running ? view.seconds + double(hundredths - held.came) / 100.0 : view.seconds;
    renderWaveView(view.waves.waves, view.style, seconds, width_, height_, view_);
    composeViewPicture(view_, picture, view.waves.place, frame.indices);
    frame.colours = tableOf(viewPicturePalette(view.style.look, picture, view.waves.place));
}

void ViewGifFile::writePending() {
    if (pendingDelay_ == 0) return;
    encoder(pending_.colours)
        .writeFrame(pending_.indices, width_, pending_.colours, {0, 0, width_, height_}, pendingDelay_);
    // Zero marks that nothing is pending, so a second call writes nothing.
    pendingDelay_ = 0;
}

// Made at the first use, with that call's colours; later calls ignore the argument.
GifEncoder& ViewGifFile::encoder(const std::vector<GifColour>& firstColours) {
    if (!encoder_) {
        encoder_ = std::make_unique<GifEncoder>(
            [this](std::span<const std::uint8_t> bytes) { return file_.write(bytes); }, width_, height_, firstColours);
    }
    return *encoder_;
}
