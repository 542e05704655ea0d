// The pattern rendered the plain way, step by step through the screen services, with no shortcut:
// the reference that the fast renderer must match pixel for pixel.
#pragma once

#include "editor/wave_set.h"
#include "screen/screen.h"

void renderReferencePattern(Screen& screen, const WaveSet& waves);
