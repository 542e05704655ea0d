// The wave editor: passes that redraw every wave on the hidden page, act on the key read at the end
// of the previous pass, read the next key and show the page, until that key is Esc.
#pragma once

#include "editor/wave_set.h"
#include "screen/screen.h"

void runEditor(Screen& screen, WaveSet& waves, EditorState& editor);

// A wave as a white 90-degree wedge outline with its point on the centre; the centre pixel is blue,
// or green for the current wave.
void drawWaveMarker(Screen& screen, const WaveSet& waves, std::size_t slot);

// Acts on one key as the editor's commands do; may put up the help screen, the add-wave question or
// the maximum notice, each waiting for its own key.
void applyEditorKey(Screen& screen, WaveSet& waves, const KeyText& key);

void showEditorHelp(Screen& screen);
void offerNewWave(Screen& screen, WaveSet& waves);
void selectNextWave(WaveSet& waves);
