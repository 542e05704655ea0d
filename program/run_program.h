#pragma once

#include "editor/wave_set.h"
#include "screen/platform.h"
#include "view3d/surface_view.h"

// What lives for the whole run and passes between the screens.
struct ProgramState {
    WaveSet waves;
    EditorState editor;
    SurfaceViewState view;
};

// The whole run, from the opening title to the closing title. Ctrl+Break, a closed window or the
// end of a key script unwinds from anywhere as BreakRequested, which the caller catches.
void runProgram(Platform& platform, ProgramState& state);
