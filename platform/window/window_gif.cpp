/*
 * Runs one recording at a time, with gif_ set for as long as it lasts: toggle opens the file and
 * gives it the first picture at time 0, picture adds later ones stamped with the seconds since
 * start_, and finish ends it.
 */
#include "platform/window/window_gif.h"

#include <stdexcept>

#include "platform/window/local_time.h"
#include "platform/window/screenshot_name.h"

std::string WindowGif::toggle(const Picture& shown, const std::filesystem::path& folder) {
    if (gif_) {
        try {
            finish();
            return "saved " + name_;
        } catch (const std::runtime_error& error) {
            return std::string("GIF not saved: ") + error.what();
        }
    }
    try {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + error.message());
        const std::string stem = screenshotName(localTimeNow().calendar, [&](const std::string& candidate) {
            std::error_code unreadable;
            return std::filesystem::exists(folder / (candidate + ".gif"), unreadable);
        });
        name_ = stem + ".gif";
        gif_ = std::make_unique<GifFile>((folder / name_).string(), 1);
        start_ = Clock::now();
        gif_->picture(shown, 0);
        return "recording " + name_ + " (Alt+R stops)";
    } catch (const std::runtime_error& error) {
        // The file may already be open when its first picture fails; dropping it leaves no
        // recording running, so the next toggle starts afresh.
        gif_.reset();
        return std::string("GIF not started: ") + error.what();
    }
}

void WindowGif::picture(const Picture& shown) {
    if (gif_) gif_->picture(shown, seconds());
}

void WindowGif::finish() {
    if (!gif_) return;
    // Taken out of gif_ before the last write, so that a failure there still ends the recording.
    const std::unique_ptr<GifFile> gif = std::move(gif_);
    gif->finish(seconds());
}

double WindowGif::seconds() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}
