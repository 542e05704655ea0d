// The geometry of the 3D view: a grid point, its level as height, turned by the view angles and
// projected onto the screen.
//
// View space: x = first index - 25 (right), y = second index - 25 (down), depth = (level - 32) / 12
// (towards the viewer). Angles are in units of which 57 make one radian.
#pragma once

#include <cstddef>

#include "interference/height_grid.h"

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

// A grid point turned into view space.
struct ViewPoint {
    float x, y, depth;
};

// Where a view point lands, in pixels, unrounded.
struct ScreenPoint {
    float x, y;
};

// Turn (x-depth plane), then tilt (y-depth), then spin (x-y), each a true rotation through a saved
// copy of the coordinate overwritten first.
[[nodiscard]] ViewPoint rotateGridPoint(const HeightGrid& grid, const ViewRotation& rotation, std::size_t gridI,
                                        std::size_t gridJ);

// Scale (depth + 200) / (40 - zoom) about the screen centre (160, 100).
[[nodiscard]] ScreenPoint projectCorner(const ViewPoint& point, float zoom);
