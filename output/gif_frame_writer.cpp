#include "output/gif_frame_writer.h"

#include <cstring>
#include <utility>

GifFrameWriter::GifFrameWriter(GifEncoder::Sink sink, int scale)
    : sink_(std::move(sink)), scale_(scale), thread_([this] { encodeFrames(); }) {}

GifFrameWriter::~GifFrameWriter() {
    stop(true);
}

void GifFrameWriter::stop(bool abandon) {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        abandoned_ = abandon;
    }
    queueChanged_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void GifFrameWriter::throwIfFailed() {
    if (failure_) std::rethrow_exception(failure_);
}

void GifFrameWriter::write(const Picture& picture, GifRectangle changed, int delayHundredths) {
    std::unique_lock lock(mutex_);
    queueChanged_.wait(lock, [&] { return count_ < waitingFrames || failure_; });
    throwIfFailed();
    Frame& frame = frames_[(first_ + count_) % waitingFrames];
    frame.picture.mode = picture.mode;
    frame.picture.palette = picture.palette;
    for (int y = changed.top; y < changed.top + changed.height; ++y) {
        const auto at = static_cast<std::size_t>(y * screenWidth + changed.left);
        std::memcpy(&frame.picture.pixels[at], &picture.pixels[at], static_cast<std::size_t>(changed.width));
    }
    frame.changed = changed;
    frame.delayHundredths = delayHundredths;
    ++count_;
    lock.unlock();
    queueChanged_.notify_all();
}

void GifFrameWriter::finish() {
    {
        std::unique_lock lock(mutex_);
        queueChanged_.wait(lock, [&] { return count_ == 0 || failure_; });
    }
    stop(false);
    throwIfFailed();
    if (encoder_) encoder_->finish();
}

// The frame being encoded stays in its place until it is written, so that write() never takes it.
void GifFrameWriter::encodeFrames() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queueChanged_.wait(lock, [&] { return count_ > 0 || stopping_; });
        if (abandoned_ || count_ == 0) return;
        const Frame& frame = frames_[first_];
        lock.unlock();
        try {
            const Picture view = frame.picture.view();
            if (!encoder_) encoder_ = std::make_unique<GifEncoder>(sink_, scale_, gifColours(view));
            encoder_->writeFrame(view, frame.changed, frame.delayHundredths);
        } catch (...) {
            lock.lock();
            failure_ = std::current_exception();
            queueChanged_.notify_all();
            return;
        }
        lock.lock();
        first_ = (first_ + 1) % waitingFrames;
        --count_;
        queueChanged_.notify_all();
    }
}
