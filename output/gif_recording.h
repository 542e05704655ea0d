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
#include <optional>

#include "output/gif_encoder.h"
#include "output/gif_frame_writer.h"
#include "screen/picture.h"
#include "screen/stored_picture.h"

inline constexpr int minimumDelayHundredths = 2;
// The last picture stays at least this long before the GIF begins again.
inline constexpr int shortestLastFrameHundredths = 100;

// Seconds on a recording's clock as the GIF's whole hundredths.
[[nodiscard]] std::int64_t gifHundredths(double seconds);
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

    // A picture and its palette as 24-bit colours: pictures are compared by how they look.
    struct Shown {
        StoredPicture picture;
        std::array<std::uint32_t, 256> colours{};
        void take(const Picture& presented);
    };

private:
    void writeHeld(std::int64_t untilHundredths);

    GifFrameWriter writer_;
    std::unique_ptr<Shown> held_;      // the picture waiting for its delay
    std::unique_ptr<Shown> incoming_;  // the picture being compared
    // A picture that looks like what the frames written so far show: each frame stores every
    // pixel that looks different, so the last picture written looks the same everywhere.
    std::unique_ptr<Shown> canvas_;
    // Where the held picture looks different from the canvas, when it was found as the picture came.
    std::optional<GifRectangle> heldChange_;
    std::int64_t heldSince_ = 0;  // hundredths
    bool holding_ = false;
    std::int64_t framesWritten_ = 0;
};
