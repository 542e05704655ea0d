// Records what the program presents as an animated GIF, timed by a clock of its own choosing: the
// steady clock in a window, the pace of the window for a headless run (platform/headless/headless_pace.h).
#pragma once

#include <functional>

#include "output/gif_file.h"
#include "screen/platform.h"

class GifRecordingPlatform final : public PlatformFilter {
public:
    GifRecordingPlatform(Platform& inner, GifFile& gif, std::function<double()> seconds)
        : PlatformFilter(inner), gif_(gif), seconds_(std::move(seconds)) {}

    void present(const Picture& visible) override {
        inner_.present(visible);
        gif_.picture(visible, seconds_());
    }

    // Writes the last frame, shown until now, and puts the file in place.
    void finish() { gif_.finish(seconds_()); }

private:
    GifFile& gif_;
    std::function<double()> seconds_;
};
