// The window's own copy of the last picture presented: the Picture given to present() refers to
// the screen's memory, which changes before the window may show it.
#pragma once

#include <cstdint>
#include <functional>

#include "screen/picture.h"
#include "screen/sdl/window_layout.h"

// A buffer of 32-bit pixels to draw the picture into, scaled into one rectangle of it.
struct ScaledTarget {
    void* pixels = nullptr;
    int pitchBytes = 0;
    PixelSize size;
    PixelRect picture;  // lies within size
    std::function<std::uint32_t(std::uint8_t red, std::uint8_t green, std::uint8_t blue)> encode;
};

class PictureCopy {
public:
    [[nodiscard]] bool matches(const Picture& picture) const;
    void take(const Picture& picture);
    [[nodiscard]] Picture view() const { return {mode_, pixels_, palette_}; }

    // Nearest-neighbour into target.picture, and black around it.
    void writeScaled(const ScaledTarget& target) const;

private:
    DisplayMode mode_ = DisplayMode::Mode16Paged;
    PixelPage pixels_{};
    Palette palette_{};
};
