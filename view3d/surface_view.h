#pragma once

#include "interference/height_grid.h"
#include "screen/screen.h"
#include "view3d/grid_projection.h"

// The view parameters with the pulsing background's state. The background level is 0 at entry and
// 1..62 from the first key poll on; tiltAngle keeps its value from one visit to the next.
struct SurfaceViewState {
    ViewAngles angles;
    float backgroundLevel = 0, backgroundStep = 1;
};

// The height grid as a mesh of 50 x 50 cells over a black base, on a background whose grey rises
// and falls while the view waits for a key. Keys turn, tilt, spin and zoom; Esc returns.
void runSurfaceView(Screen& screen, const HeightGrid& grid, SurfaceViewState& view);

// One frame: background, base outline and fill, then the mesh with the second index fastest.
void drawSurfaceFrame(Screen& screen, const HeightGrid& grid, const ViewAngles& angles);
