// An animated GIF of what a backend presents: each picture that looks different from the one before
// becomes a frame, shown until the next different picture, and only the rectangle that changed is
// stored. Frames are written as they come, so memory stays bounded however long the recording.
//
// Times are seconds on any steadily increasing clock; delays are whole hundredths (the GIF's unit)
// between rounded times, so they add up to the recording's length. A picture shown for less than
// minimumDelayHundredths is folded into the next one, as viewers would not show it anyway.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "output/gif_encoder.h"
#include "screen/picture.h"
#include "screen/stored_picture.h"

inline constexpr int minimumDelayHundredths = 2;
inline constexpr int largestGifScale = 8;

class GifRecording {
public:
    // Frames go to sink from the first picture on.
    GifRecording(GifEncoder::Sink sink, int scale);
    ~GifRecording();

    // Throws GifWriteError when the sink fails.
    void picture(const Picture& presented, double seconds);
    // Writes the last picture, shown until `seconds` and for at least a second, and the trailer.
    void finish(double seconds);

private:
    using Colours = std::array<std::uint32_t, screenWidth * screenHeight>;

    void writeHeld(std::int64_t untilHundredths);

    GifEncoder::Sink sink_;
    int scale_;
    std::unique_ptr<GifEncoder> encoder_;
    std::unique_ptr<StoredPicture> held_;  // the picture waiting for its delay
    std::int64_t heldSince_ = 0;           // hundredths
    bool holding_ = false;
    std::unique_ptr<Colours> held24_;    // held_ as 24-bit colours
    std::unique_ptr<Colours> incoming_;  // the picture being compared
    std::unique_ptr<Colours> canvas_;    // what the frames written so far show
    std::int64_t framesWritten_ = 0;
};
