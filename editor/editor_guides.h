// What the editor's screens say beside the picture: the keys that act there and, for the editor
// itself, the current wave's values as the program holds them.
#pragma once

#include "editor/wave_set.h"
#include "screen/screen_guide.h"

[[nodiscard]] ScreenGuide editorGuide(const WaveSet& waves);
// Every wave in use, its values as the program holds them, for a view of the waves there.
[[nodiscard]] GuideWaveSet guideWaveSet(const WaveSet& waves, GuideWaveSet::Place place);
[[nodiscard]] ScreenGuide editorHelpGuide();
[[nodiscard]] ScreenGuide addWaveGuide();
[[nodiscard]] ScreenGuide maximumWavesGuide();
