// The window's own copy of the last picture presented, which it draws scaled.
#pragma once

#include <cstdint>
#include <functional>

#include "screen/stored_picture.h"
#include "screen/sdl/window_layout.h"

// A buffer of 32-bit pixels to draw the picture into, scaled into one rectangle of it.
struct ScaledTarget {
    void* pixels = nullptr;
    int pitchBytes = 0;
    PixelSize size;
    PixelRect picture;  // lies within size
    std::function<std::uint32_t(std::uint8_t red, std::uint8_t green, std::uint8_t blue)> encode;
};

class PictureCopy : public StoredPicture {
public:
    // Nearest-neighbour into target.picture, and black around it.
    void writeScaled(const ScaledTarget& target) const;
};
