#include <gtest/gtest.h>

#include "common/clock.h"
#include "common/single.h"
#include "interference/mosaic_dissolve.h"
#include "tests/support/headless_screen.h"

namespace {

// Colours 16..62 that change from every pixel to the next, so neighbouring blocks differ and
// colour 15 comes only from blocks whose centre is off the screen.
void paintGradient(Screen& screen) {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) screen.setPixel(x, y, (x * 7 + y * 13) % 47 + 16);
    }
}

int runs(const Screen& screen, bool alongRow) {
    int count = 1;
    for (int k = 1; k < (alongRow ? 320 : 200); ++k) {
        const int here = alongRow ? screen.getPixel(k, 0) : screen.getPixel(0, k);
        const int before = alongRow ? screen.getPixel(k - 1, 0) : screen.getPixel(0, k - 1);
        count += here != before;
    }
    return count;
}

}  // namespace

TEST(MosaicDissolve, SixPassesOfGrowingBlocksWithColour15WhereTheCentreIsOffTheScreen) {
    struct Pass {
        int visibleColumns, visibleRows;  // the first pass's 48th column starts at 320, off the screen
        int colour15Pixels;
    };
    const Pass passes[] = {
        {47, 30, 3 * 320},                    // bottom row: rows 197..199
        {28, 18, 3 * 320},                    // bottom row: rows 197..199
        {17, 11, 6 * 200 + 3 * 320 - 6 * 3},  // columns 314..319 and rows 197..199
        {10, 6, 0},
        {6, 4, 0},
        {4, 3, 30 * 200 + 7 * 320 - 30 * 7},  // columns 290..319 and rows 193..199
    };
    float blockSize = 4;
    int pass = 0;
    for (const Pass& expected : passes) {
        SCOPED_TRACE(++pass);
        blockSize = toSingle(double(blockSize) * 1.7F);
        HeadlessScreen s{DisplayMode::Mode256};
        paintGradient(s.screen);
        drawMosaicPass(s.screen, blockSize);
        EXPECT_EQ(runs(s.screen, true), expected.visibleColumns);
        EXPECT_EQ(runs(s.screen, false), expected.visibleRows);
        EXPECT_EQ(countPixels(s.screen, 15), expected.colour15Pixels);
    }
    EXPECT_GT(blockSize, 70);
}

TEST(MosaicDissolve, EndsInThreeByTwoBlocksAndLastsAtLeastATenthOfASecondAPass) {
    for (const double clockStart : {noonSeconds, secondsPerDay - 0.05}) {
        SCOPED_TRACE(clockStart);
        HeadlessScreen s{DisplayMode::Mode256, "", clockStart};
        paintGradient(s.screen);
        const float start = s.screen.clockSeconds();
        dissolveToMosaic(s.screen);
        const double elapsed = secondsSince(start, s.screen.clockSeconds());
        EXPECT_GE(elapsed, 0.6);
        EXPECT_LT(elapsed, 0.8);
        EXPECT_EQ(runs(s.screen, true), 4);
        EXPECT_EQ(runs(s.screen, false), 3);
        EXPECT_EQ(s.screen.getPixel(0, 0), s.screen.getPixel(96, 96));
        EXPECT_EQ(s.screen.getPixel(300, 100), 15);
    }
}
