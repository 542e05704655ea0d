/*
 * Shows a height grid as a mesh of outlined cells that keys turn, tilt, spin and zoom.
 * runSurfaceView sets the mode and palette once, then loops: show the guide, draw a frame, wait
 * for a key, change the angles. Each quadrilateral is rotated, projected and then outlined. During
 * the wait the pulse changes a single palette entry, so the background's grey moves without a
 * redraw.
 */
#include "view3d/surface_view.h"

#include <algorithm>
#include <array>

#include "common/single.h"
#include "view3d/surface_view_guide.h"

namespace {

constexpr int backgroundColour = 64, baseColour = 65;
constexpr float zoomLimit = 20;
// A cell reaches to index + 1, so the last one starts two below the size: 51 points a side give
// cells 0 to 49.
constexpr std::size_t lastCell = heightGridSize - 2;

void installViewPalette(Screen& screen) {
    for (int n = 0; n <= 63; ++n) screen.setPaletteEntry(n, n * 256.0);
}

// The four corners of a quadrilateral on the screen, in the order they are outlined.
using Quadrilateral = std::array<ScreenPoint, 4>;

void outline(Screen& screen, const Quadrilateral& corners, int colour) {
    for (std::size_t from = 0; from < 4; ++from) {
        const ScreenPoint a = corners[from], b = corners[(from + 1) % 4];
        screen.drawLine(a.x, a.y, b.x, b.y, colour);
    }
}

// Corners (i, j), (i + size, j), (i + size, j + size), (i, j + size): all four turned, then all
// four projected.
Quadrilateral projectQuadrilateral(const HeightGrid& grid, const ViewAngles& angles, const ViewRotation& rotation,
                                   std::size_t i, std::size_t j, std::size_t size) {
    const ViewPoint turned[4] = {rotateGridPoint(grid, rotation, i, j), rotateGridPoint(grid, rotation, i + size, j),
                                 rotateGridPoint(grid, rotation, i + size, j + size),
                                 rotateGridPoint(grid, rotation, i, j + size)};
    Quadrilateral corners{};
    for (std::size_t corner = 0; corner < 4; ++corner) corners[corner] = projectCorner(turned[corner], angles.zoom);
    return corners;
}

// The background's grey, one step a poll along the triangle 1, 2, ... 62, 61, ... 1, 2, ...
struct BackgroundPulse {
    float level = 0, step = 1;

    void next(Screen& screen) {
        level = toSingle(double(level) + step);
        // Turning back to 61 rather than 62 shows each end once: 61, 62, 61 at the top and 2, 1, 2
        // at the bottom.
        if (level > 62) {
            level = 61;
            step = -1;
        }
        if (level < 1) {
            level = 2;
            step = 1;
        }
        screen.setPaletteEntry(backgroundColour, double(level) * 65536 + double(level) * 256 + level);
    }
};

}  // namespace

void drawSurfaceFrame(Screen& screen, const HeightGrid& grid, const ViewAngles& angles) {
    const ViewRotation rotation(angles);
    screen.fillBox(0, 0, 320, 200, backgroundColour);
    outline(screen, projectQuadrilateral(grid, angles, rotation, 0, 0, heightGridSize - 1), baseColour);
    // The fill stops at baseColour, so the outline in that colour has to be drawn first.
    screen.floodFill(160, 100, baseColour, baseColour);
    for (std::size_t cellI = 0; cellI <= lastCell; ++cellI) {
        for (std::size_t cellJ = 0; cellJ <= lastCell; ++cellJ) {
            // A later cell redraws the edge it shares with an earlier one, so the loop order
            // decides the colour left there.
            outline(screen, projectQuadrilateral(grid, angles, rotation, cellI, cellJ, 1),
                    roundHalfEven(grid(cellI, cellJ + 1)));
        }
    }
}

ViewAngles runSurfaceView(Screen& screen, const HeightGrid& grid, SurfaceViewState& view) {
    ViewAngles angles{.tiltAngle = view.tiltAngle};
    BackgroundPulse pulse;
    screen.selectMode(DisplayMode::Mode256);
    installViewPalette(screen);
    // 4144959 is 63 in all three components, one above the pulse's top; it stays until the first
    // poll sets level 1.
    screen.setPaletteEntry(backgroundColour, 4144959);
    screen.setPaletteEntry(baseColour, 0);
    for (;;) {
        screen.showGuide(surfaceViewGuide(angles));
        drawSurfaceFrame(screen, grid, angles);
        const KeyText key = waitForKey(screen, [&] { pulse.next(screen); });
        if (key == "a" || key == "A") addToSingle(angles.zoom, 1);
        if (key == "z" || key == "Z") addToSingle(angles.zoom, -1);
        // At 20 another zoom in gives 21, which is cut back to 20 before the next frame.
        angles.zoom = std::clamp(angles.zoom, -zoomLimit, zoomLimit);
        if (key == keys::down) addToSingle(angles.tiltAngle, -viewAngleStep);
        if (key == keys::up) addToSingle(angles.tiltAngle, viewAngleStep);
        if (key == keys::right) addToSingle(angles.turnAngle, viewAngleStep);
        if (key == keys::left) addToSingle(angles.turnAngle, -viewAngleStep);
        if (key == "0") addToSingle(angles.spinAngle, viewAngleStep);
        if (key == "1") addToSingle(angles.spinAngle, -viewAngleStep);
        view.tiltAngle = angles.tiltAngle;
        if (key == keys::esc) return angles;
    }
}
