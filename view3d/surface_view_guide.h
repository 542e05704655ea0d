// What the 3D view says beside the picture: its keys, and its angles and zoom as the program
// holds them.
#pragma once

#include "screen/screen_guide.h"
#include "view3d/grid_projection.h"

[[nodiscard]] ScreenGuide surfaceViewGuide(const ViewAngles& angles);
