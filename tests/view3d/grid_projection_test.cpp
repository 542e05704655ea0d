/*
 * Sends single grid points through the rotation and then the projection, and compares the results
 * with fixed numbers, mostly exactly. A change in the order of operations or in the rounding of
 * either stage can therefore fail a test even when the picture looks the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/support/height_grids.h"
#include "view3d/grid_projection.h"

namespace {

struct Projected {
    float x, y, depth, screenX, screenY;
};

Projected project(const HeightGrid& grid, ViewAngles angles, std::size_t i, std::size_t j) {
    const ViewPoint turned = rotateGridPoint(grid, ViewRotation(angles), i, j);
    const ScreenPoint shown = projectCorner(turned, angles.zoom);
    return {turned.x, turned.y, turned.depth, shown.x, shown.y};
}

}  // namespace

// The numbers fit a height of (value - 32) / 12 and a scale of (200 + depth) / (40 - zoom). From
// straight above, value 31 gives depth -1/12 and x = 160 - 25 * 199.917 / 40 = 35.05.
TEST(GridProjection, TurnsTiltsSpinsAndProjectsAsTheExamplesShow) {
    struct Case {
        const char* name;
        float value;
        ViewAngles angles;
        std::size_t i, j;
        Projected expected;
    };
    // Each value is the single that the rounding rules give (about: -25, -25, -1/12, 35.05, -24.95).
    const Case cases[] = {
        {"from straight above", 31, {}, 0, 0, {-25, -25, -0.0833333358F, 35.0520821F, -24.9479179F}},
        {"turned", 32, {.turnAngle = 15}, 50, 25, {24.1393337F, 0, -6.50327539F, 276.772064F, 100}},
        {"spun clockwise", 32, {.spinAngle = 15}, 50, 25, {24.1393337F, 6.50327539F, 0, 280.696655F, 132.516373F}},
        {"tilted up", 63, {.tiltAngle = -15}, 25, 25, {0, -0.672005117F, 2.49439764F, 160, 96.5980682F}},
        {"zoomed out", 0, {.zoom = -20}, 0, 0, {-25, -25, -2.66666675F, 77.7777786F, 17.7777767F}},
        {"the last index", 31, {.zoom = 20}, 50, 50, {25, 25, -0.0833333358F, 409.895844F, 349.895844F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Projected p = project(gridOf(c.value), c.angles, c.i, c.j);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.depth, c.expected.depth);
        EXPECT_EQ(p.screenX, c.expected.screenX);
        EXPECT_EQ(p.screenY, c.expected.screenY);
    }
}

TEST(GridProjection, TheCentreStaysOnTheScreenCentre) {
    // With no rotation, the height of value 7 moves the centre only in depth, so no zoom shifts
    // it.
    for (float zoom = -20; zoom <= 20; ++zoom) {
        const Projected p = project(gridOf(7), {.zoom = zoom}, 25, 25);
        EXPECT_EQ(p.screenX, 160);
        EXPECT_EQ(p.screenY, 100);
    }
    // Value 32 has height 0, so the centre is the pivot itself; the tilted 63 above lands at y
    // 96.6 instead.
    for (const ViewAngles angles : {ViewAngles{33, -71, 180, 5}, ViewAngles{1e4F, 15, -15, -20}}) {
        const Projected p = project(gridOf(32), angles, 25, 25);
        EXPECT_EQ(p.screenX, 160);
        EXPECT_EQ(p.screenY, 100);
    }
}

TEST(GridProjection, TheAngleUnitIsAFiftySeventhOfARadian) {
    // 24 steps of 15 units turn the grid about 1.87 degrees past a full turn.
    const Projected p = project(gridOf(32), {.spinAngle = 360}, 50, 25);
    // 360 / 57 = 6.3158 radians, less 2 pi, leaves 0.0326; atan2 drops the whole turn.
    EXPECT_NEAR(std::atan2(p.y, p.x) * 180 / std::numbers::pi, 1.87, 0.01);
}
