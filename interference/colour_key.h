#pragma once

#include "screen/screen.h"

// One wave period as a curve and a colour strip over the lower left of the pattern, drawn after
// the sampling so that it is never part of the grid.
void drawColourKey(Screen& screen);
