// The geometry of the 3D view: a grid point, its level as height, turned by the view angles and
// projected onto the screen.
//
// View space: x = first index - 25 (right), y = second index - 25 (down), depth = (level - 32) / 12
// (towards the viewer). Angles are in units of which 57 make one radian.
#pragma once

#include <array>

#include "interference/height_grid.h"

// Owned by the 3D view; tiltAngle is never reset, so it keeps its value for the whole run.
struct ViewAngles {
    float turnAngle = 0, tiltAngle = 0, spinAngle = 0;
    float zoom = 0;  // -20..20
};

// The sines and cosines of the three angles, worked out once per frame: the angles do not change
// during a frame, so these are the values every point would compute for itself.
struct ViewRotation {
    explicit ViewRotation(const ViewAngles& angles);
    double sinTurn, cosTurn, sinTilt, cosTilt, sinSpin, cosSpin;
};

// Corner slots 1..4 of the quadrilateral drawn next; slot 0 is unused.
struct CornerTables {
    std::array<float, 5> cornerX{}, cornerY{}, cornerDepth{};
    std::array<float, 5> cornerScreenX{}, cornerScreenY{};  // pixels, unrounded
};

// Turn (x-depth plane), then tilt (y-depth), then spin (x-y), each a true rotation through a saved
// copy of the coordinate overwritten first.
void rotateGridPoint(CornerTables& corners, const HeightGrid& grid, const ViewRotation& rotation,
                     std::size_t slot, std::size_t gridI, std::size_t gridJ);

// Scale (depth + 200) / (40 - zoom) about the screen centre (160, 100).
void projectCorner(CornerTables& corners, const ViewAngles& angles, std::size_t slot);
