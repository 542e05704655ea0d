// Alt+R's recording: what the window shows, as an animated GIF in the screenshots folder, named as
// a screenshot is with .gif after it. A recording that cannot be written stops, its file removed,
// and the session goes on.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/gif_file.h"
#include "screen/picture.h"

// What to tell the user: a line for the window's title, and the lines of the note beside the picture.
struct GifNews {
    std::string title;
    std::vector<std::string> lines;
    bool failed = false;  // told on standard error too
};

class WindowGif {
public:
    // Starts a recording with the picture on show, or finishes the one that runs; folderShown is the
    // folder as the note names it. Whether it went well or not, says so.
    [[nodiscard]] GifNews toggle(const Picture& shown, const std::filesystem::path& folder,
                                 const std::string& folderShown);
    // Each new picture while a recording runs. Once one cannot be written, the recording has
    // stopped and this says why, once.
    [[nodiscard]] std::optional<GifNews> picture(const Picture& shown);
    [[nodiscard]] bool recording() const { return gif_ != nullptr; }
    // Ends a recording that runs as a whole GIF. Throws FileWriteError.
    void finish();

private:
    using Clock = std::chrono::steady_clock;
    [[nodiscard]] double seconds() const;

    std::unique_ptr<GifFile> gif_;
    std::string name_;
    Clock::time_point start_{};
};
