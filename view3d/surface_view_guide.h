// What the 3D view says beside the picture: its keys, and its angles and zoom as the program
// holds them.
#pragma once

#include "screen/screen_guide.h"
#include "view3d/grid_projection.h"

// Angle units (common/angles.h) by which a key turns, tilts or spins the view.
inline constexpr double viewAngleStep = 15;
// The steepest tilt either way that a drag goes to: at 90 units the surface is seen edge-on.
inline constexpr double steepestDragTilt = 75;

[[nodiscard]] ScreenGuide surfaceViewGuide(const ViewAngles& angles);
