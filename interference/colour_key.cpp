#include "interference/colour_key.h"

#include <cmath>

#include "common/angles.h"
#include "common/single.h"

void drawColourKey(Screen& screen) {
    const double degreesPerRadian = singleDegreesPerRadian();
    for (float t = 1; t <= 360; t = toSingle(double(t) + 1)) {
        const float x = toSingle(double(t) / 5 + 10);
        // degreesPerRadian is a single, so at t = 90 the sine stays just below 1 and k is 63.
        const double s = std::sin(double(t) / degreesPerRadian);
        const int k = roundHalfEven(32 * s + 31.5);
        screen.setPixel(x, 20 * s + 149, 0);
        screen.setPixel(x, 20 * s + 152, 0);
        screen.setPixel(x, 20 * s + 150, k);
        screen.setPixel(x, 20 * s + 151, k);
        screen.drawLine(x, 175, x, 190, k);
    }
}
