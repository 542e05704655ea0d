// The interference pattern, computed on the screen itself: in Mode256 every pixel's colour is a
// level 0..63 of the wave field on a blue-green scale, 31 neutral. Each wave is a fan of circular
// ripples, 64 degrees either side of its direction, whose contributions are added to the levels
// already on the screen, clamped and rounded at every application.
#pragma once

#include "editor/wave_set.h"
#include "interference/arc_pass.h"
#include "screen/screen.h"

// Level i: red 0, green floor(i / 1.6f), blue i, for i = 0..63.
[[nodiscard]] Rgb6 patternLevelColour(int level);
// Those as palette entries 0..63.
void installPatternPalette(Screen& screen);

// The level where the waves cancel, or where none reaches.
inline constexpr int calmLevel = 31;

// Leaves the screen in Mode256 with the pattern palette and the finished pattern.
void renderInterferencePattern(Screen& screen, const WaveSet& waves);
// The same through a given arc pass, in a given number of bands of rows (interference/pattern_bands.h;
// 0: as many as pay), which every pass that the processor runs, in any number of bands, must draw alike.
void renderInterferencePattern(Screen& screen, const WaveSet& waves, ArcPass pass, unsigned bands);
