// Alt+R's recording: what the window shows, as an animated GIF in the screenshots folder, named as
// a screenshot is with .gif after it.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "output/gif_file.h"
#include "screen/picture.h"

class WindowGif {
public:
    // Starts a recording with the picture on show, or finishes the one that runs. Returns what to
    // tell the user, whether it went well or not.
    [[nodiscard]] std::string toggle(const Picture& shown, const std::filesystem::path& folder);
    // Each new picture while a recording runs.
    void picture(const Picture& shown);
    // Ends a recording that runs as a whole GIF. Throws FileWriteError.
    void finish();

private:
    using Clock = std::chrono::steady_clock;
    [[nodiscard]] double seconds() const;

    std::unique_ptr<GifFile> gif_;
    std::string name_;
    Clock::time_point start_{};
};
