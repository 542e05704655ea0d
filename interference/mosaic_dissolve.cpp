/*
 * Repaints the picture as ever coarser mosaics. Each pass samples what the pass before left on the
 * screen. Blocks grow before they are drawn: 6.8, 11.56, 19.65, 33.4, 56.8 and 96.6 pixels, the
 * last being the first above 70.
 */
#include "interference/mosaic_dissolve.h"

#include "common/clock.h"
#include "common/single.h"

namespace {

constexpr float growth = 1.7F;
constexpr float passSeconds = 0.1F;
constexpr double lastBlockSize = 70;
// Short enough to keep each pass close to its tenth of a second, long enough to idle the CPU.
constexpr double napSeconds = 0.002;

}  // namespace

void drawMosaicPass(Screen& screen, float blockSize) {
    const double half = double(blockSize) / 2;
    for (float x = 0; x <= 320; x = toSingle(double(x) + blockSize)) {
        for (float y = 0; y <= 200; y = toSingle(double(y) + blockSize)) {
            const float centreX = toSingle(half + x), centreY = toSingle(half + y);
            const int colour = screen.getPixel(centreX, centreY);  // -1 off the screen: text colour 15
            screen.fillBox(x, y, toSingle(double(x) + blockSize), toSingle(double(y) + blockSize), colour);
        }
    }
}

double secondsSince(float start, float now) {
    const double elapsed = double(now) - start;
    return elapsed < 0 ? elapsed + secondsPerDay : elapsed;
}

void dissolveToMosaic(Screen& screen) {
    float blockSize = 4;
    do {
        blockSize = toSingle(double(blockSize) * growth);
        const float passStart = screen.clockSeconds();
        drawMosaicPass(screen, blockSize);
        while (secondsSince(passStart, screen.clockSeconds()) <= passSeconds) screen.rest(napSeconds);
    } while (!(blockSize > lastBlockSize));
}
