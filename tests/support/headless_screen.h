// A screen on the headless backend, fed from a key script, for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/headless/headless_platform.h"
#include "screen/screen.h"

struct HeadlessScreen {
    explicit HeadlessScreen(DisplayMode mode = DisplayMode::Mode16Paged, std::string_view keyScript = "",
                            double clockStart = 43200);
    HeadlessPlatform platform;
    Screen screen;
};

struct PixelRect {
    int x, y, width, height;
};

// One string per pixel row of the drawing page: '.' for colour 0, a hex digit for 1..15, '#' above.
[[nodiscard]] std::vector<std::string> asciiPicture(const Screen& screen, PixelRect rect);

// Pixels (x, y) of the drawing page that hold the colour.
[[nodiscard]] int countPixels(const Screen& screen, int colour);
