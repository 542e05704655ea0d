#pragma once

#include "editor/wave_set.h"
#include "screen/screen.h"

// Selects the editor's mode and puts the wave set back to the single default wave in slot 1. Other
// slots and the pending key are left as they are.
void startTest(Screen& screen, WaveSet& waves, EditorState& editor);

// Writes the default wave's size, angle and wavelength into a slot; its position is the caller's.
void setDefaultWaveShape(WaveSet& waves, std::size_t slot);
