#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

TEST(GridProjection, TurnsTiltsSpinsAndProjectsAsTheExamplesShow) {
    struct Case {
        const char* name;
        float value;
        ViewAngles angles;
        std::size_t i, j;
        Projected expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();  // not checked
    const Case cases[] = {
        {"from straight above", 31, {}, 0, 0, {-25, -25, -1.0F / 12, 35.05F, -24.95F}},
        {"turned", 32, {.turnAngle = 15}, 50, 25, {24.14F, 0, -6.50F, 276.78F, 100}},
        {"spun clockwise", 32, {.spinAngle = 15}, 50, 25, {24.14F, 6.50F, 0, 280.7F, 132.5F}},
        {"tilted up", 63, {.tiltAngle = -15}, 25, 25, {0, nan, nan, 160, 96.6F}},
        {"zoomed out", 0, {.zoom = -20}, 0, 0, {-25, -25, -32.0F / 12, 77.8F, 17.8F}},
        {"the last index", 31, {.zoom = 20}, 50, 50, {25, 25, -1.0F / 12, 409.90F, 349.90F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Projected p = project(gridOf(c.value), c.angles, c.i, c.j);
        EXPECT_NEAR(p.x, c.expected.x, 0.01);
        if (!std::isnan(c.expected.y)) {
            EXPECT_NEAR(p.y, c.expected.y, 0.01);
        }
        if (!std::isnan(c.expected.depth)) {
            EXPECT_NEAR(p.depth, c.expected.depth, 0.01);
        }
        EXPECT_NEAR(p.screenX, c.expected.screenX, 0.05);
        EXPECT_NEAR(p.screenY, c.expected.screenY, 0.05);
    }
}

TEST(GridProjection, TheCentreStaysOnTheScreenCentre) {
    for (float zoom = -20; zoom <= 20; ++zoom) {
        const Projected p = project(gridOf(7), {.zoom = zoom}, 25, 25);
        EXPECT_EQ(p.screenX, 160);
        EXPECT_EQ(p.screenY, 100);
    }
    for (const ViewAngles angles : {ViewAngles{33, -71, 180, 5}, ViewAngles{1e4F, 15, -15, -20}}) {
        const Projected p = project(gridOf(32), angles, 25, 25);
        EXPECT_EQ(p.screenX, 160);
        EXPECT_EQ(p.screenY, 100);
    }
}

TEST(GridProjection, TheAngleUnitIsAFiftySeventhOfARadian) {
    // 24 steps of 15 units turn the grid about 1.87 degrees past a full turn.
    const Projected p = project(gridOf(32), {.spinAngle = 360}, 50, 25);
    EXPECT_NEAR(std::atan2(p.y, p.x) * 180 / std::numbers::pi, 1.87, 0.01);
}
