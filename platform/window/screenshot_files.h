// A screenshot is two files in one folder: NAME.png, the exact 320 x 200 indexed picture (the same
// bytes as a --play shot), and NAME-4x3.png, a 1280 x 960 copy scaled as the window scales it;
// with the wave view on, NAME-view.png too, the view as the window shows it, indexed as a --play
// --view shot is.
#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/window/window_options.h"
#include "screen/guide_waves.h"
#include "screen/picture.h"
#include "waveview/wave_view.h"

struct SavedScreenshot {
    std::filesystem::path exact, copy;
    std::string copyFailure;                    // why the copy could not be written (a full disk), "" when it was
    std::optional<std::filesystem::path> view;  // with the wave view on, when it was written
    std::string viewFailure;                    // why the view could not be written, "" when it was
};

// The wave view on show, at the size the window draws it.
struct ShownView {
    const WaveViewFrame& frame;
    WaveLook look;
    GuideWaveSet::Place place;
};

inline constexpr int screenshotCopyWidth = 1280, screenshotCopyHeight = 960;

// Makes the folder if needed. Throws std::runtime_error with the reason when the exact picture
// cannot be written; a copy or a view that cannot be written after it is told in copyFailure or
// viewFailure.
SavedScreenshot saveScreenshot(const Picture& picture, Scaling scaling, const std::filesystem::path& folder,
                               const std::tm& time, const std::optional<ShownView>& view = std::nullopt);
