/*
 * Saves one screenshot under a name that none of its possible files has yet. The exact picture is
 * written first and its failure ends the call; the scaled copy and the view follow, and a runtime
 * error in either is caught and kept in the result, so that one failing does not stop the other.
 */
#include "platform/window/screenshot_files.h"

#include <stdexcept>

#include "output/picture_png.h"
#include "platform/window/picture_scaler.h"
#include "platform/window/screenshot_name.h"
#include "waveview/view_picture.h"

namespace {

SavedScreenshot pathsFor(const std::filesystem::path& folder, const std::string& name) {
    return {folder / (name + ".png"), folder / (name + "-4x3.png"), {}, folder / (name + "-view.png"), {}};
}

// The status is that of a link itself, not of its target, so a dangling link also counts as taken.
bool taken(const std::filesystem::path& path) {
    std::error_code unreadable;  // a name that cannot be checked is tried, and the write reports why
    return std::filesystem::exists(std::filesystem::symlink_status(path, unreadable));
}

}  // namespace

SavedScreenshot saveScreenshot(const Picture& picture, Scaling scaling, const std::filesystem::path& folder,
                               const std::tm& time, const std::optional<ShownView>& view) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + error.message());
    const std::string name = screenshotName(time, [&](const std::string& candidate) {
        const SavedScreenshot paths = pathsFor(folder, candidate);
        // The view's name is checked even when no view is to be saved. pathsFor always fills it
        // in, so it can be dereferenced here.
        return taken(paths.exact) || taken(paths.copy) || taken(*paths.view);
    });
    SavedScreenshot saved = pathsFor(folder, name);
    writePicturePng(picture, saved.exact.string());
    RgbImage copy{screenshotCopyWidth, screenshotCopyHeight, {}};
    copy.pixels.resize(static_cast<std::size_t>(copy.width * copy.height));
    const PixelSize size{copy.width, copy.height};
    // The pitch is in bytes, four to a pixel. The picture's rectangle is the whole copy, so no
    // black is left around it.
    writeScaled(picture, scaling, {copy.pixels.data(), copy.width * 4, size, {0, 0, copy.width, copy.height}});
    try {
        writeRgbPng(copy, saved.copy.string());
    } catch (const std::runtime_error& error) {
        saved.copyFailure = error.what();
    }
    if (!view) {
        // pathsFor filled in a view path; without a view it must go, as a path here means a
        // written file.
        saved.view.reset();
        return saved;
    }
    IndexedImage shown{view->frame.width, view->frame.height, {}, viewPicturePalette(view->look, picture, view->place)};
    composeViewPicture(view->frame, picture, view->place, shown.pixels);
    try {
        writeIndexedPng(shown, saved.view->string());
    } catch (const std::runtime_error& error) {
        saved.view.reset();
        saved.viewFailure = error.what();
    }
    return saved;
}
