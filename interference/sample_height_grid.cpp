/*
 * Samples the screen's pixel colours, column by column, into a height grid.
 */
#include "common/single.h"
#include "interference/height_grid.h"

HeightGrid sampleHeightGrid(const Screen& screen) {
    HeightGrid grid;
    for (float x = 0; x <= 300; x = toSingle(double(x) + 6)) {
        for (float y = 0; y <= 175; y = toSingle(double(y) + 3)) {
            const auto i = static_cast<std::size_t>(roundHalfEven(double(x) / 6));
            // Two samples can share a row: y = 9 and 12 both give 3, and the later stays.
            const auto j = static_cast<std::size_t>(roundHalfEven(double(y) / 3.5));
            grid(i, j) = toSingle(screen.getPixel(x, y));
        }
    }
    return grid;
}
