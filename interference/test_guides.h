// What the screens of the interference test say beside the picture.
#pragma once

#include "screen/screen_guide.h"

[[nodiscard]] ScreenGuide patternGuide();
[[nodiscard]] ScreenGuide colourKeyGuide();
// The dissolve reads no keys: one typed meanwhile waits for the menu.
[[nodiscard]] ScreenGuide mosaicGuide();
