// The window backend: the picture in a resizable SDL2 window, keys from the keyboard, the system
// clock. This header is free of SDL so that main can include it.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "screen/platform.h"

struct WindowOptions {
    int scale = 0;              // 0: about 960 x 720; N: N screen pixels wide per picture pixel
    bool fullscreen = false;
    bool squarePixels = false;  // N x N pixels instead of the 4:3 picture (pixels 1.2 times taller)
    bool guide = true;          // the guide strip under the picture; Alt+G toggles it
};

// Told the name, without .png, of each screenshot the user saves.
using ScreenshotSaved = std::function<void(const std::string& name)>;

// No display could be opened; what() is one line for the user.
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[nodiscard]] std::unique_ptr<Platform> openWindow(const WindowOptions& options, ScreenshotSaved screenshotSaved = {});
