#pragma once

#include <functional>

#include "editor/wave_set.h"
#include "screen/platform.h"
#include "view3d/surface_view.h"

// What lives for the whole run and passes between the screens.
struct ProgramState {
    WaveSet waves;
    EditorState editor;
    SurfaceViewState view;
};

// For tests that watch a run: called once, before the opening title, with the state that the run
// then changes in place until it ends.
using StateWatcher = std::function<void(const ProgramState&)>;

// The whole run, from the opening title to the closing title. Ctrl+Break, a closed window or the
// end of a key script unwinds from anywhere as BreakRequested, which the caller catches.
//
// With rest, the rest of a run from a place that a run of it marked (screen/platform.h) instead,
// from the state it stood in there; the watcher is that run's, called with the state of this one.
void runProgram(Platform& platform, const StateWatcher& watchState = {}, const RunFromHere* rest = nullptr);
// The same unwatched, as the session's history runs a program.
void runProgramOrRest(Platform& platform, const RunFromHere* rest);
