// Animated GIF encoding with giflib: a logical screen of 320 x 200 pixels times a whole scale (or
// of any size, for pictures other than the program's), a global colour table taken from the first frame, a loop
// extension, then frames, each a rectangle of colour indices with its own colour table where it differs from the global
// one. Bytes go to a sink as they are made, so memory stays the same however long the animation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

#include "output/gif_lzw.h"
#include "screen/picture.h"

struct GifWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct GifRectangle {
    int left = 0, top = 0, width = 0, height = 0;  // in screen pixels
};

// 8-bit levels, as the GIF stores them.
struct GifColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const GifColour&, const GifColour&) = default;
};

// The picture's colour table: its mode's 16 or 256 entries, each level widened to 8 bits.
[[nodiscard]] std::vector<GifColour> gifColours(const Picture& picture);

class GifEncoder {
public:
    // Returns false when the bytes could not all be written; the encoder then throws GifWriteError.
    using Sink = std::function<bool(std::span<const std::uint8_t>)>;

    // Writes the header, the global colour table (firstColours, 16 or 256 entries) and the loop
    // extension at once.
    GifEncoder(Sink sink, int scale, const std::vector<GifColour>& firstColours);
    // A logical screen of width x height pixels, shown as they are.
    GifEncoder(Sink sink, int width, int height, const std::vector<GifColour>& firstColours);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // One frame: the rectangle of picture, shown for delayHundredths (1..65535) over what the frames
    // before left, with a local colour table when the picture's differs from the global one.
    void writeFrame(const Picture& picture, GifRectangle changed, int delayHundredths);
    // The same for indices of a picture `stride` pixels wide, in colours of 2 to 256 entries (a
    // power of two).
    void writeFrame(std::span<const std::uint8_t> indices, int stride, const std::vector<GifColour>& colours,
                    GifRectangle changed, int delayHundredths);
    // Writes the trailer. Without it the file is not a GIF.
    void finish();

private:
    GifEncoder(Sink sink, int width, int height, int scale, const std::vector<GifColour>& firstColours);
    void check(int status, const char* what);
    void abandon();

    Sink sink_;
    int scale_;
    std::vector<GifColour> global_;
    struct GifFileType* gif_ = nullptr;
    std::vector<std::uint8_t> row_;
    GifLzw lzw_;
};
