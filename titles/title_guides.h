// What the title screens say beside the picture.
#pragma once

#include "screen/screen_guide.h"

[[nodiscard]] ScreenGuide openingTitleGuide();
[[nodiscard]] ScreenGuide closingTitleGuide();
