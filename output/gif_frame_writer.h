// A GIF's frames encoded and written on a thread of their own, in the order they come, while the
// program goes on: the LZW coding is most of what a recording costs. At most sixteen frames wait,
// each with only its rectangle's pixels, so memory stays bounded however long the recording.
#pragma once

#include <memory>

#include "output/gif_encoder.h"
#include "output/job_thread.h"
#include "screen/stored_picture.h"

class GifFrameWriter {
public:
    GifFrameWriter(GifEncoder::Sink sink, int scale);
    // An unfinished recording's frames that still wait are thrown away.
    ~GifFrameWriter() = default;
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

    void encode(const Frame& frame);

    GifEncoder::Sink sink_;
    int scale_;
    std::unique_ptr<GifEncoder> encoder_;  // made and used by the thread until it ends
    JobThread<Frame, 16> frames_;          // last: its thread starts once the rest is made
};
