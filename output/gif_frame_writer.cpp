/*
 * Passes frames from the caller to an encoding thread: write() copies one into a slot of frames_,
 * and encode() later turns it into GIF data there.
 */
#include "output/gif_frame_writer.h"

#include <cstring>
#include <utility>

GifFrameWriter::GifFrameWriter(GifEncoder::Sink sink, int scale)
    : sink_(std::move(sink)), scale_(scale), frames_([this](Frame& frame) { encode(frame); }) {}

void GifFrameWriter::write(const Picture& picture, GifRectangle changed, int delayHundredths) {
    frames_.push([&](Frame& frame) {
        frame.picture.mode = picture.mode;
        frame.picture.palette = picture.palette;
        // Rows keep their place in the full picture, so changed still fits; pixels outside it are
        // not copied.
        for (int y = changed.top; y < changed.top + changed.height; ++y) {
            const auto at = static_cast<std::size_t>(y * screenWidth + changed.left);
            std::memcpy(&frame.picture.pixels[at], &picture.pixels[at], static_cast<std::size_t>(changed.width));
        }
        frame.changed = changed;
        frame.delayHundredths = delayHundredths;
    });
}

void GifFrameWriter::finish() {
    frames_.finish();
    // Null when no frame came, and then nothing is written.
    if (encoder_) encoder_->finish();
}

void GifFrameWriter::encode(const Frame& frame) {
    const Picture view = frame.picture.view();
    // Made here because the global table needs the first frame's colours.
    if (!encoder_) encoder_ = std::make_unique<GifEncoder>(sink_, scale_, gifColours(view));
    encoder_->writeFrame(view, frame.changed, frame.delayHundredths);
}
