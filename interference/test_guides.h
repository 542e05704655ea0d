// What the screens of the interference test say beside the picture.
#pragma once

#include "editor/wave_set.h"
#include "screen/screen_guide.h"

// The pattern carries the waves it is drawn from, so that a view of them can take its place.
[[nodiscard]] ScreenGuide patternGuide(const WaveSet& waves);
[[nodiscard]] ScreenGuide colourKeyGuide();
// The dissolve reads no keys: one typed meanwhile waits for the menu.
[[nodiscard]] ScreenGuide mosaicGuide();
