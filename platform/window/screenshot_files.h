// A screenshot is two files in one folder: NAME.png, the exact 320 x 200 indexed picture (the same
// bytes as a --play shot), and NAME-4x3.png, a 1280 x 960 copy scaled as the window scales it.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/window/window_options.h"
#include "screen/picture.h"

struct SavedScreenshot {
    std::filesystem::path exact, copy;
    std::string copyFailure;  // why the copy could not be written (a full disk), "" when it was
};

inline constexpr int screenshotCopyWidth = 1280, screenshotCopyHeight = 960;

// Makes the folder if needed. Throws std::runtime_error with the reason when the exact picture
// cannot be written; a copy that cannot be written after it is told in copyFailure.
SavedScreenshot saveScreenshot(const Picture& picture, Scaling scaling, const std::filesystem::path& folder,
                               const std::tm& time);
