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
    // Six passes of at least 0.1 s on the 0.01 s headless clock, as read through singles: at noon
    // they step by 1/256 s; just before midnight the clock wraps during the dissolve.
    struct Case {
        double clockStart, elapsed;
    } const cases[] = {{noonSeconds, 0.69140625}, {secondsPerDay - 0.05, 0.71687501668930054}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockStart);
        HeadlessScreen s{DisplayMode::Mode256, "", c.clockStart};
        paintGradient(s.screen);
        const float start = s.screen.clockSeconds();
        dissolveToMosaic(s.screen);
        EXPECT_EQ(secondsSince(start, s.screen.clockSeconds()), c.elapsed);
        EXPECT_EQ(runs(s.screen, true), 4);
        EXPECT_EQ(runs(s.screen, false), 3);
        EXPECT_EQ(s.screen.getPixel(0, 0), s.screen.getPixel(96, 96));
        EXPECT_EQ(s.screen.getPixel(300, 100), 15);
    }
}
