#pragma once

#include "screen/screen.h"

// "Wave simulator" in bright red, crossed by a glowing red sine ribbon drawn column by column; waits
// for a key.
void showOpeningTitle(Screen& screen);

// "Wave interference simulator", one character per text column, riding a sine wave that travels
// to the right until a key is pressed.
void showClosingTitle(Screen& screen);

// The closing title's phase after one more frame: 3, 6, ... 360, then 1, 4, ... 358, 1, ...
[[nodiscard]] float nextClosingPhase(float phase);
