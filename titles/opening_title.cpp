#include <cmath>

#include "common/angles.h"
#include "common/single.h"
#include "titles/title_guides.h"
#include "titles/titles.h"

namespace {

constexpr int lastColumn = 320;  // one past the screen: it changes nothing
constexpr int bandSteps = 63;
// The ribbon grows across the window in about one and a half seconds.
constexpr double secondsPerColumn = 1.5 / (lastColumn + 1);

// Averages the pixel with the band step j, halves to even.
void blend(Screen& screen, double x, double y, int j) {
    const int c = screen.getPixel(x, y);
    screen.setPixel(x, y, roundHalfEven((c + j) / 2.0));
}

}  // namespace

void showOpeningTitle(Screen& screen) {
    screen.showGuide(openingTitleGuide());
    screen.selectMode(DisplayMode::Mode256);
    for (int i = 1; i <= 63; ++i) screen.setPaletteEntry(i, i);
    screen.moveTextCursor(12, 14);
    screen.setTextColour(63);
    screen.printLine("Wave simulator");
    for (int x = 0; x <= lastColumn; ++x) {
        const float s = toSingle(50 * std::sin(double(x) / angleUnitsPerRadian * 360 / 320));
        for (int j = 0; j <= bandSteps; ++j) blend(screen, x, j / 2.0 + 50 + s, j);
        for (int j = 0; j <= bandSteps; ++j) blend(screen, x, 113 - j / 2.0 + s, j);
        screen.rest(secondsPerColumn);
    }
    waitForAnyKey(screen);
}
