#include "platform/window/window_gif.h"

#include <stdexcept>

#include "platform/window/local_time.h"
#include "platform/window/screenshot_name.h"

namespace {

GifNews oneLine(const std::string& what, bool failed) {
    return {what, {what}, failed};
}

}  // namespace

GifNews WindowGif::toggle(const Picture& shown, const std::filesystem::path& folder, const std::string& folderShown) {
    if (gif_) {
        try {
            finish();
            return {"saved " + name_, {"Saved " + name_, "in " + folderShown}, false};
        } catch (const std::runtime_error& error) {
            return oneLine(std::string("GIF not saved: ") + error.what(), true);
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
        return oneLine("recording " + name_ + " (Alt+R stops)", false);
    } catch (const std::runtime_error& error) {
        gif_.reset();
        return oneLine(std::string("GIF not started: ") + error.what(), true);
    }
}

std::optional<GifNews> WindowGif::picture(const Picture& shown) {
    if (!gif_) return std::nullopt;
    try {
        gif_->picture(shown, seconds());
        return std::nullopt;
    } catch (const FileWriteError& error) {
        // Dropping the file removes what was written of it.
        gif_.reset();
        return oneLine(std::string("GIF not saved: ") + error.what(), true);
    }
}

void WindowGif::finish() {
    if (!gif_) return;
    const std::unique_ptr<GifFile> gif = std::move(gif_);
    gif->finish(seconds());
}

double WindowGif::seconds() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}
