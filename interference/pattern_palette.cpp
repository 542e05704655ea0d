#include <cmath>

#include "interference/pattern.h"

Rgb6 patternLevelColour(int level) {
    // The divisor is 1.6 rounded to a single, slightly above 1.6, so g(8) is 4, not 5.
    const double greenDivisor = 1.6F;
    const auto green = static_cast<std::uint8_t>(std::floor(level / greenDivisor));
    return {0, green, static_cast<std::uint8_t>(level)};
}

void installPatternPalette(Screen& screen) {
    for (int i = 0; i <= 63; ++i) {
        const Rgb6 colour = patternLevelColour(i);
        screen.setPaletteEntry(i, 65536.0 * colour.blue + 256.0 * colour.green + colour.red);
    }
}
