// Alt+R's recording: what the window shows, as an animated GIF in the screenshots folder, named as
// a screenshot is with .gif after it. Started with the wave view on, it records the view
// (output/view_gif_file.h) at the view's size in the window kept within 640 x 480, and the
// program's picture enlarged to that size where the view does not show; else the program's exact
// picture. A recording that cannot be written stops, its file removed, and the session goes on.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/gif_file.h"
#include "output/view_gif_file.h"
#include "platform/window/window_layout.h"
#include "screen/picture.h"

// What to tell the user: a line for the window's title, and the lines of the note beside the picture.
struct GifNews {
    std::string title;
    std::vector<std::string> lines;
    bool failed = false;  // told on standard error too
};

// The wave view as a recording starts: its size in the window, and how it shows now, if it does.
struct GifOfView {
    PixelSize size;
    std::optional<ViewGifMoment> shown;
};

class WindowGif {
public:
    // Starts a recording with the picture on show, of the view where it is on, or finishes the one
    // that runs; folderShown is the folder as the note names it. Whether it went well or not, says so.
    [[nodiscard]] GifNews toggle(const Picture& shown, const std::filesystem::path& folder,
                                 const std::string& folderShown, const std::optional<GifOfView>& view = std::nullopt);
    // Each new picture while a recording runs, and for a recording of the view each change of the
    // view. Once one cannot be written, the recording has stopped and this says why, once.
    [[nodiscard]] std::optional<GifNews> picture(const Picture& shown,
                                                 const std::optional<ViewGifMoment>& view = std::nullopt);
    [[nodiscard]] bool recording() const { return gif_ != nullptr || viewGif_ != nullptr; }
    [[nodiscard]] bool recordsView() const { return viewGif_ != nullptr; }
    // Ends a recording that runs as a whole GIF. Throws FileWriteError.
    void finish();

private:
    using Clock = std::chrono::steady_clock;
    [[nodiscard]] double seconds() const;

    // One at most: the view's recording or the picture's.
    std::unique_ptr<GifFile> gif_;
    std::unique_ptr<ViewGifFile> viewGif_;
    std::string name_;
    Clock::time_point start_{};
};
