// A GIF's frames encoded and written on a thread of their own, in the order they come, while the
// program goes on: the LZW coding is most of what a recording costs. At most a few frames wait,
// each with only its rectangle's pixels, so memory stays bounded however long the recording.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "output/gif_encoder.h"
#include "screen/stored_picture.h"

class GifFrameWriter {
public:
    GifFrameWriter(GifEncoder::Sink sink, int scale);
    // An unfinished recording's frames that still wait are thrown away.
    ~GifFrameWriter();
    GifFrameWriter(const GifFrameWriter&) = delete;
    GifFrameWriter& operator=(const GifFrameWriter&) = delete;

    // As GifEncoder::writeFrame; the first frame's colours become the global table. Throws
    // GifWriteError when an earlier frame could not be written.
    void write(const Picture& picture, GifRectangle changed, int delayHundredths);
    // Writes what waits and the trailer; throws GifWriteError when any of it could not be written.
    void finish();

private:
    struct Frame {
        StoredPicture picture;  // only the rectangle's rows are taken
        GifRectangle changed;
        int delayHundredths = 1;
    };
    static constexpr std::size_t waitingFrames = 8;

    void encodeFrames();
    // Ends the thread once the frames that wait are written, or at once when abandoning them.
    void stop(bool abandon);
    void throwIfFailed();

    GifEncoder::Sink sink_;
    int scale_;
    std::unique_ptr<GifEncoder> encoder_;  // made and used by the thread until it ends
    std::array<Frame, waitingFrames> frames_;
    std::size_t first_ = 0, count_ = 0;  // the frames that wait, from frames_[first_] on
    bool stopping_ = false;
    bool abandoned_ = false;
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable queueChanged_;  // a frame came or went, stopping_ or failure_ was set
    std::thread thread_;                    // last: it starts once the rest is made
};
