#pragma once

#include "interference/height_grid.h"
#include "screen/screen.h"
#include "view3d/grid_projection.h"

// What of the 3D view the program holds: only the tilt. Turn, spin and zoom are the view's own and
// start at 0. A run shows the view at most once, as its Esc leads to the closing title.
struct SurfaceViewState {
    float tiltAngle = 0;
};

// The height grid as a mesh of 50 x 50 cells over a black base, on a background whose grey rises
// and falls while the view waits for a key. Keys turn, tilt, spin and zoom; Esc returns, with the
// view as it was then.
ViewAngles runSurfaceView(Screen& screen, const HeightGrid& grid, SurfaceViewState& view);

// One frame: background, base outline and fill, then the mesh with the second index fastest.
void drawSurfaceFrame(Screen& screen, const HeightGrid& grid, const ViewAngles& angles);
