#include <cmath>

#include "interference/pattern.h"

void installPatternPalette(Screen& screen) {
    // The divisor is 1.6 rounded to a single, slightly above 1.6, so g(8) is 4, not 5.
    const double greenDivisor = 1.6F;
    for (int i = 0; i <= 63; ++i) {
        const double green = std::floor(i / greenDivisor);
        screen.setPaletteEntry(i, 65536.0 * i + 256.0 * green);
    }
}
