#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_screen.h"
#include "tests/support/height_grids.h"
#include "view3d/surface_view.h"

namespace {

struct ViewRun {
    explicit ViewRun(std::string_view script, const HeightGrid& grid = gridOf(31))
        : s(DisplayMode::Mode16Paged, script) {
        angles = runSurfaceView(s.screen, grid, view);
    }
    HeadlessScreen s;
    SurfaceViewState view;
    ViewAngles angles;
};

int backgroundGrey(const Screen& screen) {
    const Rgb6 entry = screen.palette()[64];
    EXPECT_EQ(entry.red, entry.green);
    EXPECT_EQ(entry.green, entry.blue);
    return entry.red;
}

}  // namespace

TEST(SurfaceView, KeysTurnTiltSpinAndZoomWithinTheClamp) {
    struct Case {
        const char* script;
        ViewAngles expected;
    };
    const Case cases[] = {
        {"a*21 <esc>", {.zoom = 20}},
        {"a*21 z <esc>", {.zoom = 19}},
        {"Z*25 <esc>", {.zoom = -20}},
        {"A z <esc>", {}},
        {"<right>*2 <left>*3 <esc>", {.turnAngle = -15}},
        {"<up> <down>*2 <esc>", {.tiltAngle = -15}},
        {"0*3 1 <esc>", {.spinAngle = 30}},
        {"P H M K x <enter> <f1> <esc>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ViewRun run(c.script);
        const ViewAngles& angles = run.angles;
        EXPECT_EQ(angles.turnAngle, c.expected.turnAngle);
        EXPECT_EQ(angles.tiltAngle, c.expected.tiltAngle);
        EXPECT_EQ(angles.spinAngle, c.expected.spinAngle);
        EXPECT_EQ(angles.zoom, c.expected.zoom);
    }
}

TEST(SurfaceView, TiltIsKeptFromOneVisitToTheNextTurnSpinAndZoomAreNot) {
    HeadlessScreen s{DisplayMode::Mode16Paged, "<up> <right> 0 a <esc> <esc>"};
    SurfaceViewState view;
    const HeightGrid grid = gridOf(31);
    const ViewAngles first = runSurfaceView(s.screen, grid, view);
    EXPECT_EQ(first.turnAngle, 15);
    const ViewAngles second = runSurfaceView(s.screen, grid, view);
    EXPECT_EQ(view.tiltAngle, 15);
    EXPECT_EQ(second.tiltAngle, 15);
    EXPECT_EQ(second.turnAngle, 0);
    EXPECT_EQ(second.spinAngle, 0);
    EXPECT_EQ(second.zoom, 0);
}

TEST(SurfaceView, TheBackgroundStepsOnceAPollInATriangleAcrossFrames) {
    struct Case {
        int polls;
        int grey;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {62, 62}, {63, 61}, {122, 2}, {123, 1}, {124, 2}, {245, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.polls);
        // The polls are split by a key that redraws, and the last is the Esc: the pulse goes on
        // from frame to frame.
        std::string script;
        if (c.polls > 1) {
            const int before = (c.polls - 2) / 2, after = c.polls - 2 - before;
            if (before > 0) script += "<idle>*" + std::to_string(before) + " ";
            script += "x ";
            if (after > 0) script += "<idle>*" + std::to_string(after) + " ";
        }
        const ViewRun run(script + "<esc>");
        EXPECT_EQ(backgroundGrey(run.s.screen), c.grey);
    }
}

TEST(SurfaceView, TheFirstFrameIsSeenFromAboveOnAWhiteBackgroundWithABlackBase) {
    HeadlessScreen s{DisplayMode::Mode16Paged, ""};
    SurfaceViewState view;
    EXPECT_THROW((void)runSurfaceView(s.screen, gridOf(31), view), BreakRequested);
    const Picture shown = s.screen.visiblePicture();
    EXPECT_EQ(shown.palette[64], (Rgb6{63, 63, 63}));
    EXPECT_EQ(shown.at(10, 100), 64);
    EXPECT_EQ(shown.at(310, 100), 64);
    EXPECT_EQ(shown.at(161, 101), 65);  // inside a cell: the base shows through
    EXPECT_EQ(shown.at(160, 100), 31);  // on a grid line
    EXPECT_EQ(shown.at(160, 0), 31);    // the top rows are cut off by the edge
    EXPECT_EQ(shown.palette[31], (Rgb6{0, 31, 0}));
}

TEST(SurfaceView, EachCellTakesTheColourOfItsFourthCorner) {
    HeightGrid grid = gridOf(31);
    grid(10, 20) = 63;
    HeadlessScreen s{DisplayMode::Mode256};
    drawSurfaceFrame(s.screen, grid, {});
    // Only cell (10, 19) is outlined in 63: its top and left edges, between grid columns 10 and 11.
    // Later cells draw its right and bottom edges again in 31.
    std::vector<std::string> outlined;
    for (int y = 70; y < 75; ++y) {
        outlined.emplace_back();
        for (int x = 84; x < 90; ++x) outlined.back() += s.screen.getPixel(x, y) == 63 ? '#' : '.';
    }
    EXPECT_EQ(outlined, (std::vector<std::string>{".#####", ".#....", ".#....", ".#....", "#....."}));
    EXPECT_EQ(countPixels(s.screen, 63), 9) << "63 outside the cell";

    grid = gridOf(31);
    grid(10, 0) = 63;  // a value with second index 0 colours no line
    drawSurfaceFrame(s.screen, grid, {});
    EXPECT_EQ(countPixels(s.screen, 63), 0);
}

TEST(SurfaceView, SeenEdgeOnTheFillCoversTheBackground) {
    HeadlessScreen s{DisplayMode::Mode256};
    // Raised above the centre, the base seen edge-on is a line that encloses nothing.
    drawSurfaceFrame(s.screen, gridOf(63), {.tiltAngle = 90});
    EXPECT_EQ(countPixels(s.screen, 64), 0);
    EXPECT_GT(countPixels(s.screen, 65), 60000);
}
