#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "interference/colour_key.h"
#include "interference/height_grid.h"
#include "interference/pattern.h"
#include "tests/support/headless_screen.h"

namespace {

// A screen whose every pixel holds a colour made from its coordinates, so that each sample tells
// where it was read.
void paintCoordinates(Screen& screen) {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) screen.setPixel(x, y, (x * 7 + y * 13) % 256);
    }
}

}  // namespace

TEST(HeightGrid, CellIJHoldsPixelSixIAndTheDoubledRowsKeepTheLowerSample) {
    HeadlessScreen s{DisplayMode::Mode256};
    paintCoordinates(s.screen);
    const HeightGrid grid = sampleHeightGrid(s.screen);
    for (std::size_t i = 0; i <= 50; ++i) {
        for (std::size_t j = 0; j <= 50; ++j) {
            const int y = static_cast<int>(3 * j + 3 * ((j + 3) / 6));
            ASSERT_EQ(grid(i, j), s.screen.getPixel(6.0 * double(i), y)) << i << ", " << j;
        }
    }
    EXPECT_EQ(grid(10, 3), s.screen.getPixel(60, 12));
    EXPECT_EQ(grid(50, 50), s.screen.getPixel(300, 174));
}

TEST(HeightGrid, ANeutralScreenGivesANeutralGrid) {
    HeadlessScreen s;
    renderInterferencePattern(s.screen, WaveSet{});
    const HeightGrid grid = sampleHeightGrid(s.screen);
    for (const auto& column : grid.cells) {
        for (float cell : column) ASSERT_EQ(cell, 31);
    }
}

TEST(ColourKey, DrawsOnePeriodAsACurveAndAStripWithoutTouchingTheGrid) {
    HeadlessScreen s;
    renderInterferencePattern(s.screen, WaveSet{});
    drawColourKey(s.screen);
    // Strip: column 10 shows t = 2, column 82 shows t = 360, each from row 175 to 190.
    const double d = 180 / double(float(std::numbers::pi));
    const auto stripColour = [d](double t) { return static_cast<int>(std::nearbyint(32 * std::sin(t / d) + 31.5)); };
    for (int y = 175; y <= 190; ++y) {
        EXPECT_EQ(s.screen.getPixel(10, y), stripColour(2));
        EXPECT_EQ(s.screen.getPixel(82, y), stripColour(360));
    }
    EXPECT_EQ(s.screen.getPixel(10, 174), 31);
    EXPECT_EQ(s.screen.getPixel(10, 191), 31);
    EXPECT_EQ(s.screen.getPixel(9, 180), 31);
    EXPECT_EQ(s.screen.getPixel(83, 180), 31);
    // t = 90: the sine stays just below 1, so the colour is 63, at rows 169 and 170 between black.
    EXPECT_EQ(s.screen.getPixel(28, 170), 63);
    EXPECT_EQ(s.screen.getPixel(28, 171), 63);
    EXPECT_EQ(s.screen.getPixel(28, 172), 0);
    EXPECT_EQ(countPixels(s.screen, 64), 0);
}
