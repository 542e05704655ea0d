#include "view3d/surface_view.h"

#include <algorithm>

#include "common/single.h"

namespace {

constexpr int backgroundColour = 64, baseColour = 65;
constexpr double angleStep = 15;
constexpr float zoomLimit = 20;
constexpr std::size_t lastCell = heightGridSize - 2;

void installViewPalette(Screen& screen) {
    for (int n = 0; n <= 63; ++n) screen.setPaletteEntry(n, n * 256.0);
}

void outlineCorners(Screen& screen, const CornerTables& c, int colour) {
    for (std::size_t from = 1; from <= 4; ++from) {
        const std::size_t to = from % 4 + 1;
        screen.drawLine(c.cornerScreenX[from], c.cornerScreenY[from], c.cornerScreenX[to], c.cornerScreenY[to], colour);
    }
}

void projectQuadrilateral(CornerTables& corners, const HeightGrid& grid, const ViewAngles& angles,
                          const ViewRotation& rotation, std::size_t i, std::size_t j, std::size_t size) {
    rotateGridPoint(corners, grid, rotation, 1, i, j);
    rotateGridPoint(corners, grid, rotation, 2, i + size, j);
    rotateGridPoint(corners, grid, rotation, 3, i + size, j + size);
    rotateGridPoint(corners, grid, rotation, 4, i, j + size);
    for (std::size_t slot = 1; slot <= 4; ++slot) projectCorner(corners, angles, slot);
}

// One step of the triangle 1, 2, ... 62, 61, ... 1, 2, ...
void pulseBackground(Screen& screen, SurfaceViewState& view) {
    float& level = view.backgroundLevel;
    level = toSingle(double(level) + view.backgroundStep);
    if (level > 62) {
        level = 61;
        view.backgroundStep = -1;
    }
    if (level < 1) {
        level = 2;
        view.backgroundStep = 1;
    }
    screen.setPaletteEntry(backgroundColour, double(level) * 65536 + double(level) * 256 + level);
}

KeyText waitForKeyPulsing(Screen& screen, SurfaceViewState& view) {
    KeyText key;
    do {
        key = screen.pollKey();
        pulseBackground(screen, view);
    } while (key.empty());
    return key;
}

void add(float& value, double change) { value = toSingle(double(value) + change); }

}  // namespace

void drawSurfaceFrame(Screen& screen, const HeightGrid& grid, const ViewAngles& angles) {
    const ViewRotation rotation(angles);
    CornerTables corners;
    screen.fillBox(0, 0, 320, 200, backgroundColour);
    projectQuadrilateral(corners, grid, angles, rotation, 0, 0, heightGridSize - 1);
    outlineCorners(screen, corners, baseColour);
    screen.floodFill(160, 100, baseColour, baseColour);
    for (std::size_t cellI = 0; cellI <= lastCell; ++cellI) {
        for (std::size_t cellJ = 0; cellJ <= lastCell; ++cellJ) {
            projectQuadrilateral(corners, grid, angles, rotation, cellI, cellJ, 1);
            outlineCorners(screen, corners, roundHalfEven(grid(cellI, cellJ + 1)));
        }
    }
}

void runSurfaceView(Screen& screen, const HeightGrid& grid, SurfaceViewState& view) {
    ViewAngles& angles = view.angles;
    screen.selectMode(DisplayMode::Mode256);
    installViewPalette(screen);
    angles.turnAngle = 0;
    angles.spinAngle = 0;
    screen.setPaletteEntry(backgroundColour, 4144959);
    screen.setPaletteEntry(baseColour, 0);
    view.backgroundLevel = 0;
    view.backgroundStep = 1;
    angles.zoom = 0;
    for (;;) {
        drawSurfaceFrame(screen, grid, angles);
        const KeyText key = waitForKeyPulsing(screen, view);
        if (key == "a" || key == "A") add(angles.zoom, 1);
        if (key == "z" || key == "Z") add(angles.zoom, -1);
        angles.zoom = std::clamp(angles.zoom, -zoomLimit, zoomLimit);
        if (key == keys::down) add(angles.tiltAngle, -angleStep);
        if (key == keys::up) add(angles.tiltAngle, angleStep);
        if (key == keys::right) add(angles.turnAngle, angleStep);
        if (key == keys::left) add(angles.turnAngle, -angleStep);
        if (key == "0") add(angles.spinAngle, angleStep);
        if (key == "1") add(angles.spinAngle, -angleStep);
        if (key == keys::esc) return;
    }
}
