#pragma once

#include "screen/platform.h"

// The whole run, from the opening title to the closing title. Ctrl+Break, a closed window or the
// end of a key script unwinds from anywhere as BreakRequested, which the caller catches.
void runProgram(Platform& platform);
