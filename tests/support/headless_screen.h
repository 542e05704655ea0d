// A screen on the headless backend, fed from a key script, for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "screen/screen.h"

struct HeadlessScreen {
    explicit HeadlessScreen(DisplayMode mode = DisplayMode::Mode16Paged, std::string_view keyScript = "",
                            double clockStart = noonSeconds);
    HeadlessPlatform platform;
    Screen screen;
};

// A rectangle of the 320 x 200 page, in pixels.
struct PageArea {
    int x, y, width, height;
};

// One string per pixel row of the drawing page: '.' for colour 0, a hex digit for 1..15, '#' above.
[[nodiscard]] std::vector<std::string> asciiPicture(const Screen& screen, PageArea rect);

// Pixels (x, y) of the drawing page that hold the colour.
[[nodiscard]] int countPixels(const Screen& screen, int colour);
