#pragma once

#include "screen/screen.h"

// Six timed passes of ever larger blocks, each block filled with the colour at its centre; a block
// whose centre is off the screen takes colour 15. Each pass lasts at least a tenth of a second.
void dissolveToMosaic(Screen& screen);

// One pass: blocks of blockSize pixels, columns from the left, each column from the top.
void drawMosaicPass(Screen& screen, float blockSize);

// Seconds from one clock reading to a later one, across midnight too.
[[nodiscard]] double secondsSince(float start, float now);
