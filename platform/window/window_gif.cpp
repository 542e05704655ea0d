/*
 * Runs one GIF recording at a time, from the key that starts it to the key or the failed write
 * that ends it. toggle opens either a view recording or a picture recording and writes its first
 * picture at 0 s; picture then adds to whichever is open, stamped with the seconds since the
 * start. Whichever pointer is set is the whole state of "recording", so each failure path must
 * leave both null.
 */
#include "platform/window/window_gif.h"

#include <algorithm>
#include <stdexcept>

#include "platform/window/local_time.h"
#include "platform/window/screenshot_name.h"

namespace {

GifNews oneLine(const std::string& what, bool failed) {
    return {what, {what}, failed};
}

}  // namespace

GifNews WindowGif::toggle(const Picture& shown, const std::filesystem::path& folder, const std::string& folderShown,
                          const std::optional<GifOfView>& view) {
    if (recording()) {
        try {
            finish();
            return {"saved " + name_, {"Saved " + name_, "in " + folderShown}, false};
        } catch (const std::runtime_error& error) {
            return oneLine(std::string("GIF not saved: ") + error.what(), true);
        }
    }
    // Everything that can fail while starting is inside this try, so that a failure becomes news
    // for the user.
    try {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + error.message());
        const std::string stem = screenshotName(localTimeNow().calendar, [&](const std::string& candidate) {
            // With an error code, a path that cannot be examined counts as free instead of
            // throwing.
            std::error_code unreadable;
            return std::filesystem::exists(folder / (candidate + ".gif"), unreadable);
        });
        name_ = stem + ".gif";
        const std::string path = (folder / name_).string();
        start_ = Clock::now();
        if (view) {
            // A side of 0 is raised to 1 before the size is worked out.
            const auto [width, height] = viewGifSize(std::max(view->size.width, 1), std::max(view->size.height, 1));
            viewGif_ = std::make_unique<ViewGifFile>(path, width, height);
            viewGif_->picture(shown, view->shown, 0);
        } else {
            gif_ = std::make_unique<GifFile>(path, 1);
            gif_->picture(shown, 0);
        }
        return oneLine("recording " + name_ + " (Alt+R stops)", false);
    } catch (const std::runtime_error& error) {
        // The file may already be open when its first picture fails; clearing both makes
        // recording() false again.
        gif_.reset();
        viewGif_.reset();
        return oneLine(std::string("GIF not started: ") + error.what(), true);
    }
}

std::optional<GifNews> WindowGif::picture(const Picture& shown, const std::optional<ViewGifMoment>& view) {
    if (!recording()) return std::nullopt;
    try {
        if (viewGif_) {
            viewGif_->picture(shown, view, seconds());
        } else {
            gif_->picture(shown, seconds());
        }
        return std::nullopt;
    } catch (const FileWriteError& error) {
        // Dropping the file removes what was written of it.
        gif_.reset();
        viewGif_.reset();
        return oneLine(std::string("GIF not saved: ") + error.what(), true);
    }
}

void WindowGif::finish() {
    if (viewGif_) {
        // Taken out of the member first, so that recording() is false even when finish throws, and
        // the file object goes at the end of this block either way.
        const std::unique_ptr<ViewGifFile> gif = std::move(viewGif_);
        gif->finish(seconds());
    } else if (gif_) {
        const std::unique_ptr<GifFile> gif = std::move(gif_);
        gif->finish(seconds());
    }
}

double WindowGif::seconds() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}
