#pragma once

#include "screen/screen.h"

enum class MenuChoice { newTest, surfaceView, quit };

// Shows the prompt once and waits for n/N, 3/pound/d/D or Q/q/Esc; every other key is ignored.
[[nodiscard]] MenuChoice runEndOfTestMenu(Screen& screen);
// The prompt alone, drawn and shown as the menu leaves it: the screen a new test starts from.
void showEndOfTestMenu(Screen& screen);
