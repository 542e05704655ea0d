// What a window is opened with, as the command line, the settings file and the window itself speak
// of it. Free of SDL, so that the program and the window's portable parts can include it.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "waveview/wave_view.h"

// How the picture is enlarged to a size that is not a whole multiple of it.
enum class Scaling {
    sharp,    // whole multiples, with the one row or column where two pixels meet blended
    nearest,  // each window pixel takes the picture pixel under its top left corner: rows 3 or 4 tall
};

// The settings a window is opened with, kept between runs.
struct WindowOptions {
    int scale = 3;  // N screen pixels wide per picture pixel, shrunk to fit the display
    bool fullscreen = false;
    bool squarePixels = false;  // N x N pixels instead of the 4:3 picture (pixels 1.2 times taller)
    Scaling scaling = Scaling::sharp;
    bool guide = true;  // the guide strip under the picture; Alt+G toggles it
    // The wave view where the waves can be watched: Alt+V shows it, Alt+S moves it or holds it
    // steady, Alt+O makes every source round; still comes only from the command line.
    bool view = false;
    WaveLook viewLook = WaveLook::moving;
    bool roundSources = false;
    friend bool operator==(const WindowOptions&, const WindowOptions&) = default;
};

// What the command line asks of the window: each kept setting it leaves unset comes from the
// settings file, and the window's settings are saved there.
struct WindowRequest {
    std::optional<int> scale;
    std::optional<bool> fullscreen, squarePixels;
    std::optional<Scaling> scaling;
    std::optional<bool> guide;
    // The view for this run alone (--view, --round-sources, an experiment's header): not saved.
    std::optional<WaveLook> view;
    std::optional<bool> roundSources;
    bool viewHidden = false;                 // --no-view: none for this run, over the settings
    std::optional<std::string> screenshots;  // the folder screenshots go to
    // Set when the display went away under the window (a broken connection, the window destroyed),
    // which ends the session as a close does, but not as the user chose.
    bool* displayLost = nullptr;
};

// Told the name, without .png, of each screenshot the user saves.
using ScreenshotSaved = std::function<void(const std::string& name)>;

// No display could be opened; what() is one line for the user.
struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
};
