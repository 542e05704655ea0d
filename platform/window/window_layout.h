// Where the 320 x 200 picture goes in a window: the window's first size and the letterbox.
#pragma once

#include "platform/window/window_options.h"

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The window's inside for the options' scale, shrunk to fit room (the display's usable area less the
// window's frame) with its proportions kept, but never below one screen pixel per picture pixel.
[[nodiscard]] PixelSize initialWindowSize(const WindowOptions& options, PixelSize room);

// The largest picture that fits the output, centred: 4:3, or a whole number of output pixels per
// picture pixel with squarePixels (shrunk to 16:10 only when even one per pixel does not fit).
[[nodiscard]] PixelRect pictureRect(PixelSize output, bool squarePixels);
