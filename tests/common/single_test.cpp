/*
 * Checks roundHalfEven against a table of edge values and against nearbyint. Only the table covers
 * what lies beyond nearbyint's part: clamping at two thousand million either way, and the smallest
 * int for NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "common/single.h"

namespace {

TEST(RoundHalfEven, RoundsToNearestWithHalvesToEven) {
    // 0.49999999999999994 is the last double below a half; adding 0.5 and taking the floor would
    // wrongly give 1.
    struct Case {
        double value;
        int expected;
    } const cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {2.5000000000000004, 3},
        {-0.0, 0},
        {1e-300, 0},
        {319.5, 320},
        {-319.5, -320},
        {1e30, 2000000000},
        {-1e30, -2000000000},
        {std::numeric_limits<double>::infinity(), 2000000000},
        {-std::numeric_limits<double>::infinity(), -2000000000},
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<int>::min()},
        {1999999999.5, 2000000000},
        {1999999998.5, 1999999998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfEven(c.value), c.expected);
    }
}

// The same answers as nearbyint everywhere in range: halves of every kind, and random values.
TEST(RoundHalfEven, AgreesWithNearbyint) {
    std::mt19937_64 random(20261223);
    std::uniform_real_distribution<double> wide(-2.0e9, 2.0e9), narrow(-400, 400);
    for (int i = 0; i < 200000; ++i) {
        // The third value is an exact half, the fourth the double next to a half on the side of
        // zero.
        for (const double v : {wide(random), narrow(random), std::floor(narrow(random)) + 0.5,
                               std::nextafter(std::floor(wide(random)) + 0.5, 0.0)}) {
            // nearbyint follows the current rounding mode, by default halves to even.
            ASSERT_EQ(roundHalfEven(v), static_cast<int>(std::nearbyint(v))) << v;
        }
    }
}

}  // namespace
